/*
 * Keeps one transpose value in step across a knob, a read-out and a keyboard. The knob is the
 * centre: the read-out shares its value object, a key click sets it, and its changes reach the
 * keyboard through an asynchronous update. A separate switch turns on control by notes, and its
 * caption is built from the settings' note map, which the panel listens to. setAttachments has to
 * run before the controls stand for real parameters.
 */
#include "gui/midifx/QmMidiFX_Transp.h"

#include "gui/base/QmHostType.h"
#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmNoteNames.h"
#include "midifx/MidiFxTranspData.h"

namespace
{
// Used both to bind the switch and to strip it from loaded presets, so the two places cannot drift
// apart.
constexpr const char* midiCtrlId = "fx_tp_midictrl";
} // namespace

QmMidiFX_Transp::QmMidiFX_Transp (MidiFxTranspData& data, juce::ValueTree midiMapTree)
    : QmMidiFxPanelBase (1, &data),
      mapTree (std::move (midiMapTree))
{
    addAndMakeVisible (keyboard);
    keyboard.setBgColor (theme->fxAccent[colorIndex]);
    keyboard.onKeyClicked = [this] (int offset) { keyButtonClicked (offset); };

    addAndMakeVisible (knob);
    knob.valueKnob.setName ("TP");
    knob.valueKnob.addListener (this);
    knob.valueKnob.setTooltip ("Transposes the incoming midi notes");

    addAndMakeVisible (readout);
    readout.setLookAndFeel (readoutStyle);
    readout.setJustificationType (juce::Justification::centred);
    readout.setEditable (false);
    readout.setInterceptsMouseClicks (false, false);
    // Label and knob now refer to the same Value, so the read-out follows every change without
    // listener code.
    readout.getTextValue().referTo (knob.valueKnob.getValueObject());

    addAndMakeVisible (midiCtrlButton);
    midiCtrlButton.setLookAndFeel (midiCtrlStyle);
    // The binding writes the toggle state, so a click has to change it.
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("If active, you can control transpose value by midi note input");
    midiCtrlButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    midiCtrlButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    // Automation and state loads reach the button through its binding, so the caption
    // follows the state rather than clicks.
    midiCtrlButton.onStateChange = [this] { showCaption(); };

    // Added hidden; showCaption reveals it once the switch is on.
    addChildComponent (caption);
    caption.setLookAndFeel (captionStyle);
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setInterceptsMouseClicks (false, false);

    mapTree.addListener (this);
    // Listening reports later changes only, so the first text is set here.
    updateTrigNoteDisp();
}

QmMidiFX_Transp::~QmMidiFX_Transp()
{
    cancelPendingUpdate();
    mapTree.removeListener (this);
    midiCtrlAttachment.reset();
    knob.valueKnob.removeListener (this);
    // The styles are declared after these components and are therefore destroyed before them, so
    // each component must let go of its style here.
    readout.setLookAndFeel (nullptr);
    midiCtrlButton.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

void QmMidiFX_Transp::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_tp_onoff");
    knob.setAttachments (state, "fx_tp");
    // The first picture already shows the pressed key.
    cancelPendingUpdate();
    // Binding the knob may have queued an update; it is dropped and the work done at once, so the
    // key is not set a second time later.
    handleAsyncUpdate();
    onoffButtonStateChange (powerButton.getToggleState());

    // The old binding goes first, otherwise two would be attached to the same button while the new
    // one is built.
    midiCtrlAttachment.reset();
    midiCtrlAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, midiCtrlId,
                                                                                                   midiCtrlButton);
    // If binding leaves the button as it was, onStateChange does not fire, so the caption is
    // matched here.
    showCaption();
}

void QmMidiFX_Transp::showCaption()
{
    caption.setVisible (midiCtrlButton.getToggleState());
}

void QmMidiFX_Transp::onoffButtonStateChange (bool on)
{
    knob.setEnabled (on);
    readout.setVisible (on);
    keyboard.setEnabled (on);
    keyboard.setAlpha (on ? 1.0f : 0.35f);
}

void QmMidiFX_Transp::initialize()
{
    initializeGlobalState();
    knob.initKnobUnit (0.0);
}

void QmMidiFX_Transp::updateFxStateFromVt (const juce::ValueTree& tree)
{
    // A ValueTree is a shared handle, so the switch is removed from a deep copy; removing it from
    // the argument would alter the caller's preset. The base then finds no value for the switch in
    // what it loads.
    auto effectOnly = tree.createCopy();
    effectOnly.removeProperty (midiCtrlId, nullptr);
    QmMidiFxPanelBase::updateFxStateFromVt (effectOnly);
}

// Queues the keyboard update instead of doing it, so a burst of changes ends in one call. The
// argument is ignored because the panel registers with the value knob alone.
void QmMidiFX_Transp::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

// Adding 12 turns the shift into a key offset: -12 gives key 0, -5 gives key 7 and +12 gives key
// 24. keyButtonClicked does the reverse.
void QmMidiFX_Transp::handleAsyncUpdate()
{
    // The value now, not the one that asked: of several quick changes the last one wins.
    keyboard.setKeyDown ((int) knob.valueKnob.getValue() + 12);
}

void QmMidiFX_Transp::keyButtonClicked (int offset)
{
    // Offset 19 becomes +7, and an offset outside 0..24 is held at the nearest end. The
    // synchronous notification reaches the knob's listeners within this call, and
    // sliderValueChanged then queues the pressed key.
    knob.valueKnob.setValue (juce::jlimit (-12, 12, offset - 12), juce::sendNotificationSync);
}

void QmMidiFX_Transp::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Any property of the map triggers this, as the caption is cheap to rebuild.
    updateTrigNoteDisp();
}

void QmMidiFX_Transp::updateTrigNoteDisp()
{
    // A map without the entry, or an invalid map, counts as key 60.
    const int base = mapTree.getProperty ("midimap_tp", 60);
    caption.setText (QmNoteNames::transposeRangeCaption (base, QmNoteNames::groupOf (QmHostType::current())),
                     juce::dontSendNotification);
}

void QmMidiFX_Transp::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Transp::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Transp::calcGuiBaseStuff()
{
    // While minimised, the bounds and plate of the last full layout stay.
    if (isMinimised())
        return;

    const auto c = contentArea;
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth(), ch = c.getHeight();

    // Keyboard band at the bottom.
    const int kb = juce::jmin (ch, (int) (0.4 * ch));
    // The band takes 40 % of the height and the rest goes to the knob. A content area of 300 by
    // 200 gives kb 80 and u 120, the sizes used in the examples below.
    const int u = ch - kb;
    const int bandTop = cy + u;
    const int g = (int) (0.1 * kb);
    const int k = juce::jmax (0, kb - 2 * g);
    const int a = juce::jmax (0, cw - 2 * (int) (0.08 * kb));
    // The width is fifteen units of 0.0641 a, plus one pixel: a of 288 gives 277. When a unit
    // would be 2 pixels or less, 31 (15 x 2 + 1) is the floor, even if that is wider than the
    // space.
    const int kw = 0.0641 * a > 2.0 ? (int) (15.0 * 0.0641 * a) + 1 : 31;
    const int kh = k - juce::jmin (k, (int) (0.12 * k));
    keyboard.setBounds (cx + cw / 2 - kw / 2, bandTop + g + (int) (0.07 * kh), kw, kh);

    // Plate from the content top to the keyboard.
    const int p = juce::jmax (0, keyboard.getY() - cy);
    // The plate depends on the keyboard's final position, so the keyboard is placed first. It is
    // inset by 3 % of the width at each side and 7 % of p at top and bottom.
    const auto plate = juce::Rectangle<float> ((float) cx + 0.03f * (float) cw, (float) cy + 0.07f * (float) p,
                                               juce::jmax (0.0f, (float) cw - 0.06f * (float) cw),
                                               juce::jmax (0.0f, (float) p - 0.14f * (float) p));
    innerPanelPath.clear();
    innerPanelPath.addRoundedRectangle (plate, 2.0f);
    updatePanelBgPath();

    // Knob centred on the plate.
    const int s = (int) (0.735 * u);
    const int knobW = juce::jmax (0, s - 2 * (int) (0.105 * s));
    // t is the top from which the knob's height is measured, held at least 2 pixels above the band
    // so that the height cannot go negative. In the example t is cy + 14 and the knob is 70 by
    // 104.
    const int t = juce::jmin (cy + u / 2 - (u - juce::jmin (u, (int) (0.09 * u))) / 2 + (int) (0.105 * s), bandTop - 2);
    const int knobH = juce::jmax (0, bandTop - 2 - t);
    const auto plateInt = plate.toNearestInt();
    knob.setBounds (plateInt.getCentreX() - knobW / 2, plateInt.getCentreY() - knobH / 2, knobW, knobH);

    // Read-out right of the knob.
    const int f = juce::jmax (0, plateInt.getRight() - knob.getRight());
    const int rh = knob.getHeight();
    // The space between knob and plate edge is split by margins of 23 %: 106 pixels leave 24 at
    // each side and 58 for the text.
    readout.setBounds (knob.getRight() + (int) (0.23 * f), t + (int) (0.3 * rh), juce::jmax (0, f - 2 * (int) (0.23 * f)),
                       juce::jmax (0, rh - 2 * (int) (0.3 * rh)));

    // Note-control switch and its caption at the top left.
    const int q = juce::jmin (u, (int) (0.23 * u));
    midiCtrlButton.setBounds (cx + (int) (0.07 * cw), (int) (0.075 * cw), q, q);
    const int capY = midiCtrlButton.getBottom() + (int) (0.5 * q);
    // The caption ends 0.3 q before the knob, 8 pixels for a q of 27, and shrinks to nothing if
    // there is no room.
    caption.setBounds (midiCtrlButton.getX(), capY,
                       juce::jmax (0, knob.getX() - (int) (0.3 * q) - midiCtrlButton.getX()),
                       juce::jmax (0, (int) (0.8 * q)));
}

void QmMidiFX_Transp::colorMapping()
{
    const auto inner = theme->fxPanelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    // Colour index 0 gets a stronger brightening for the read-out and knob texts than the other
    // indexes.
    const bool redMode = colorIndex == 0;

    readout.setColour (juce::Label::backgroundColourId, inner);
    readout.setColour (juce::Label::textColourId, inner.brighter (redMode ? 1.8f : 1.1f));

    knob.colorIndex = colorIndex;
    knob.setBgColor (inner);
    knob.setTextColor (inner.brighter (redMode ? 1.7f : 1.1f));
    knob.setTrkBgColor (theme->fxKnobTrack[colorIndex]);
    knob.modSlot1.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.modSlot2.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->fxKnobThumb[colorIndex]);

    midiCtrlButton.setColour (juce::TextButton::buttonColourId, inner);
    // Only the off look follows the theme; the on colours were fixed in the constructor.
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, inner.brighter (0.25f));

    caption.setColour (juce::Label::backgroundColourId, inner);
    caption.setColour (juce::Label::textColourId, body.brighter (1.3f));

    keyboard.setBgColor (body);
    keyboard.colorMapping (colorIndex);

    colorMappingGlobalStuff();
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
