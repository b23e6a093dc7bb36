/*
 * Builds, binds and lays out the controls that edit a note map with a root and a shift switch.
 * Root changes pass through rootChanged, which updates the root's name and the map editor. Changes
 * of root, shift, power and visibility end in updateScaleTableForStepDisp, so that the note
 * display follows. The map and the title aren't bound through setAttachments, so reset, restore
 * and state load handle them separately. colorIndex must be set before colorMapping is called.
 */
#include "gui/midifx/QmMidiFX_Scaler.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "midifx/MidiFxScaleData.h"

// The 3 given to the base must match the rack's type number for this panel. mapEditor is declared
// before scaleData and so is constructed first, which is why it takes the parameter and not the
// member.
QmMidiFX_Scaler::QmMidiFX_Scaler (MidiFxScaleData& data, juce::ValueTree scaleTree)
    : QmMidiFxPanelBase (3, &data),
      mapEditor (scaleTree, data),
      scaleData (data)
{
    addAndMakeVisible (mapEditor);

    addAndMakeVisible (rootLabel);
    rootLabel.setText ("C", juce::dontSendNotification);
    rootLabel.setLookAndFeel (numbLabelStyle);
    rootLabel.setJustificationType (juce::Justification::centredRight);
    // The mouse passes through the label to what lies beneath it.
    rootLabel.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (rootKnob);
    rootKnob.valueKnob.setName ("Root");
    rootKnob.valueKnob.setTooltip ("Sets the root key");
    rootKnob.valueKnob.addListener (this);

    addAndMakeVisible (shiftButton);
    shiftButton.setClickingTogglesState (true);
    shiftButton.setTooltip ("Transpose the incoming notes with root value then applys the scale filter");
    shiftButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                   | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    shiftButton.setLookAndFeel (shiftStyle);
    // The shift changes how notes are named, so a click has to refresh the display as well as the
    // parameter.
    shiftButton.onClick = [this] { updateScaleTableForStepDisp(); };

    for (auto* arrow : { &previousButton, &nextButton })
    {
        addAndMakeVisible (*arrow);
        arrow->setTooltip ("Cycle through scale preset files");
        arrow->setLookAndFeel (arrowButtonStyle);
        // The direction is worked out once, when the lambda is made, and captured by value, while
        // path, folder and title are read at the click. Stepping thus starts from the preset shown
        // at that moment.
        arrow->onClick = [this, next = arrow == &nextButton]
        { presetSelectArrow (next, presets.currentPath, presets.folder, nameLabel.getText()); };
    }
}

QmMidiFX_Scaler::~QmMidiFX_Scaler()
{
    shiftAttachment.reset();
    rootKnob.valueKnob.removeListener (this);

    // The shared styles are declared after these widgets and are therefore released before them.
    // Clearing the pointers keeps a widget from still using a style whose last holder has gone.
    for (auto* c : { static_cast<juce::Component*> (&rootLabel), static_cast<juce::Component*> (&shiftButton),
                     static_cast<juce::Component*> (&previousButton), static_cast<juce::Component*> (&nextButton) })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void QmMidiFX_Scaler::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_scale_onoff");
    rootKnob.setAttachments (state, "fx_scale_root");
    // Releases the old binding before the new one is made; plain assignment would create the
    // second while the first was still attached to the button.
    shiftAttachment.reset();
    shiftAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "fx_scale_rootshft",
                                                                                                shiftButton);
    shiftButton.paramId = "fx_scale_rootshft";
    // Called by hand because a slider sends no change when the bound value equals the one it
    // already had, and the name and editor would then keep an old root. The power state is applied
    // explicitly for the same reason.
    rootChanged();
    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_Scaler::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &rootKnob.valueKnob)
    {
        rootChanged();
        updateScaleTableForStepDisp();
    }
}

// Turns the knob's value into a pitch class from 0 to 11. The fraction is cut off before clamping,
// so 7.9 gives 7 and 14 gives 11. A value that isn't finite becomes 0, since converting it to int
// would be undefined.
void QmMidiFX_Scaler::rootChanged()
{
    const double value = rootKnob.valueKnob.getValue();
    const int root = std::isfinite (value) ? juce::jlimit (0, 11, (int) value) : 0;
    rootLabel.setText (QmNoteNames::pitchClassName (root), juce::dontSendNotification);
    mapEditor.setCurRoot (root);
}

// Switching off disables the controls and hides the root's name but changes no value, so switching
// on again brings back the same scale.
void QmMidiFX_Scaler::onoffButtonStateChange (bool on)
{
    mapEditor.setEnabled (on);
    rootKnob.setEnabled (on);
    rootLabel.setVisible (on);
    shiftButton.setEnabled (on);
    updateScaleTableForStepDisp();
}

void QmMidiFX_Scaler::visibilityChanged()
{
    // In or out of the rack: the note display follows.
    updateScaleTableForStepDisp();
}

void QmMidiFX_Scaler::initialize()
{
    resetParamsToDefaults();
    initializeGlobalState();
    setLableText ("Scale");
    // The map isn't covered by the parameter reset above and has its own.
    mapEditor.initialize();

    // Stores the title in the rack tree too, or the old preset name would return with the next
    // showScaleLabel. Without a rack, the label set above is all there is.
    if (auto* rack = getRack())
        rack->setScaleLabel ("Scale");
}

void QmMidiFX_Scaler::updateFxStateFromVt (const juce::ValueTree& tree)
{
    QmMidiFxPanelBase::updateFxStateFromVt (tree);

    // A tree without a table leaves the present map as it is.
    if (tree.hasProperty ("fx_scale_table"))
        mapEditor.loadScaleMapFromString (tree["fx_scale_table"].toString());
}

// Changes the header only. A name that should last has to go through the rack's setScaleLabel,
// which also stores it.
void QmMidiFX_Scaler::setLableText (const juce::String& text)
{
    nameLabel.setText (text, juce::dontSendNotification);
}

void QmMidiFX_Scaler::presetChanged()
{
    mapEditor.presetChanged();
}

//==============================================================================
void QmMidiFX_Scaler::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Scaler::resized()
{
    // The base's layout comes first, since calcGuiBaseStuff measures from the base's contentArea.
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Scaler::calcGuiBaseStuff()
{
    // The controls keep their old bounds while minimised; the rack calls resized again when it
    // changes the minimise state.
    if (isMinimised())
        return;

    const auto c = contentArea;
    const int x = c.getX(), y = c.getY(), w = c.getWidth(), h = c.getHeight();
    const int right = getWidth();

    // For a content area 300 high and at least as wide, the margin is 11, the side 278 and the
    // extra inset 5, so the editor is a square starting at x + 16. If the area is narrower than it
    // is high, the width shrinks but the height doesn't.
    const int m = juce::jmax ((int) (0.038 * h), 2);
    const int s = juce::jmax (0, juce::jmin (w, h) - 2 * m);
    const int ex = x + m + juce::jmax ((int) (0.02 * s), 1);
    mapEditor.setBounds (ex, y + m, s, juce::jmax (0, h - 2 * m));

    // The control column right of the editor.
    const int editorRight = mapEditor.getRight();
    // Measured to the panel's edge, not the content area's, and held at zero when the editor
    // leaves no room.
    const int r = juce::jmax (0, right - editorRight);
    const int colX = editorRight + (int) (0.1 * r);
    const int colW = juce::jmax (0, r - 2 * (int) (0.1 * r));
    const int topW = juce::jmax (0, colW - (int) (0.05 * colW));
    const int colTop = y + (int) (0.03 * h);

    const double band = 0.18 * h;
    const int rowY = colTop + (int) (0.03 * band);
    const int R = (int) (0.94 * band);

    // The arrows share the left 60 percent of the top row and the root's name gets the rest. A
    // part of 50 has an inner width of 40, giving two arrows of 18 with a gap of 4.
    const int part = (int) (0.6 * topW);
    const int partInner = juce::jmax (0, part - 2 * (int) (0.1 * part));
    const int aw = (int) (0.45 * partInner);
    const int ay = rowY + (int) (0.15 * R);
    const int ah = juce::jmax (0, R - 2 * (int) (0.15 * R));
    previousButton.setBounds (colX + (int) (0.1 * part), ay, aw, ah);
    nextButton.setBounds (colX + (int) (0.1 * part) + partInner - aw, ay, aw, ah);
    rootLabel.setBounds (colX + part, rowY, juce::jmax (0, topW - part), (int) (0.9 * R));

    // The knob's size follows from the height alone: 300 gives 154 high and 106 wide, centred in
    // the column whatever its width.
    const int kh = (int) (0.515 * h);
    const int kw = (int) (0.69 * kh);
    const int ky = rowY + R + (int) (0.07 * 0.9 * R);
    const int kx = colX + (colW - kw) / 2;
    rootKnob.setBounds (kx, ky, kw, kh);

    // The button takes what is left below the knob. With 50 left, the gap is 7 and the button (50
    // - 14) * 0.85, cut to 30. If nothing is left its height becomes zero, not negative.
    const int space = juce::jmax (0, y + h - (ky + kh));
    const int gap = (int) (0.15 * space);
    const int bh = (int) (0.85 * juce::jmax (0, space - 2 * gap));
    shiftButton.setBounds (kx + 2, ky + kh + gap, juce::jmax (0, kw - 4), bh);

    const double plateW = right - editorRight;
    // Emptied first because a Path collects shapes, and earlier plates would otherwise remain. The
    // plate leaves 7 percent of the space free on either side and uses the full panel height as
    // its measure, not the content area's.
    innerPanelPath.clear();
    innerPanelPath.addRoundedRectangle ((float) (editorRight + 0.07 * plateW), (float) (0.025 * getHeight()),
                                        (float) juce::jmax (0.0, 0.86 * plateW), (float) juce::jmax (0.0, 0.95 * getHeight()),
                                        2.0f);
    updatePanelBgPath();
}

void QmMidiFX_Scaler::colorMapping()
{
    const bool redMode = colorIndex == 0;
    const auto panel = theme->fxAccent[colorIndex];
    const auto inner = theme->fxPanelBg[colorIndex];
    // Dark mode uses one fixed text colour; otherwise the text is a lighter shade of the plate,
    // brightened more strongly for index 0.
    const juce::Colour lightText = isDarkColourMode() ? juce::Colour (darkModeTextColour)
                                                      : inner.brighter (redMode ? 1.7f : 1.1f);

    rootLabel.setColour (juce::Label::backgroundColourId, inner);
    rootLabel.setColour (juce::Label::textColourId, lightText);

    rootKnob.colorIndex = colorIndex;
    rootKnob.setBgColor (inner);
    rootKnob.setTrkBgColor (theme->fxKnobTrack[colorIndex]);
    rootKnob.setTextColor (lightText);
    rootKnob.valueKnob.setColour (juce::Slider::thumbColourId, theme->fxKnobThumb[colorIndex]);
    rootKnob.modSlot1.setOutlineColor (theme->fxModOutline[colorIndex]);
    rootKnob.modSlot2.setOutlineColor (theme->fxModOutline[colorIndex]);

    if (redMode)
        setButtonColours (shiftButton, inner.darker (0.8f), lightText, juce::Colour (0xff888888), panel.darker (0.5f));
    else
        setButtonColours (shiftButton, juce::Colour (0xff101010), lightText, juce::Colour (0xff707070), panel.darker (0.5f));

    for (auto* arrow : { &previousButton, &nextButton })
        setButtonColours (*arrow, inner, panel.brighter (0.7f), lightText, panel.darker (1.0f));

    mapEditor.colorIndex = colorIndex;
    mapEditor.repaint();

    colorMappingGlobalStuff();
    // Set after the shared colouring, so that this panel's header colour is the one that stays.
    nameLabel.setColour (juce::Label::backgroundColourId, theme->fxHeader[colorIndex]);
    // Assigned before the background is refreshed, so that the refresh can already use the new
    // colour.
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
