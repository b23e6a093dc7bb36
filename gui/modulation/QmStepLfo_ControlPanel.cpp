/*
 * Fills the strip with its controls, lays them out and colours them, and moves their settings into
 * and out of a value tree. User input, attached parameters and loaded trees all end up changing
 * the controls, and the controls' callbacks look up the nearest editor and pass the change on. The
 * tree is only a snapshot: updateValueTreeState writes it from the controls and updateStepState
 * plays it back into them. The rectangles come from resize_guiBounds and are shared by resized and
 * paint, so a new control needs its place worked out there first.
 */
#include "gui/modulation/QmStepLfo_ControlPanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmParamAttach.h"
#include "gui/base/QmReadableColour.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_TreeValue.h"
#include "gui/modulation/QmStepLfo_Window.h"
#include "gui/styles/QmStyleFont.h"
#include "modulation/ModRateTables.h"

// The order is tied to the row numbers: caption i is painted over rowButtons[i], which the
// constructor numbers i, and the editor's trigRdnRst counts rows the same way.
const std::array<const char*, 4> QmStepLfo_ControlPanel::rowLabelTexts { "Val", "Wave", "OnOff", "Rate" };

namespace
{
// These names are part of the preset and clipboard format. With one renamed, an existing tree no
// longer supplies that setting and the fallback in updateStepState is used.
const juce::Identifier speedName ("spd"), startName ("start"), sizeName ("size"), rateModeName ("stepratemode"),
    swingName ("swing");

QmStepLfo_EditorHooks* editorOf (const juce::Component& c)
{
    // Looked up on every call rather than kept, since the strip has no parent while it is being
    // constructed. Callers must test for null.
    return QmStepLfo_EditorHooks::find (c);
}
} // namespace

const juce::StringArray& QmStepLfo_ControlPanel::speedTexts()
{
    // Built once, on the first call, and then shared by all strips. Items keep the order of the
    // rate table, so an item index is also a table index. updateStepState limits loaded indices
    // with numSpeeds, so that constant has to agree with the table's length.
    static const juce::StringArray texts = [] {
        juce::StringArray t;

        for (const auto& rate : ModRateTables::stepLfoMasterRates())
            t.add (rate.name);

        return t;
    }();

    return texts;
}

QmStepLfo_ControlPanel::QmStepLfo_ControlPanel()
{
    // Gives the strip a valid tree from the start. The method is virtual, but called from a
    // constructor it runs this class's version.
    initializeVtState();

    struct Box
    {
        // A reference, so the loop below sets up the member sliders themselves although the Box
        // entries are temporaries.
        juce::Slider& slider;
        const char* name;
        const char* id;
        const char* tooltip;
        double maximum, interval, value;
    };

    // The interval of 1 makes start and size snap to whole numbers 0..15, while the swing box's
    // interval of 0 leaves it continuous, starting in the middle of 0..1.
    for (const auto& b : { Box { startBox, "Start ", "stepstart", "Start: Sets the start position", 15.0, 1.0, 0.0 },
                           Box { sizeBox, "Size ", "stepsize", "Size: Sets the step size", 15.0, 1.0, 15.0 },
                           Box { swingBox, "Swing", "swing", "Swing: Sets the swing depth (-100 to +100 %)", 1.0, 0.0,
                                 0.5 } })
    {
        addAndMakeVisible (b.slider);
        b.slider.setLookAndFeel (&boxStyle.get());
        b.slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        b.slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // Angles run clockwise from the top: 1.3 pi is 234 degrees and 2.7 pi is 486, a sweep of
        // 252 degrees whose middle, 2 pi, points straight up. The last argument stops a drag at
        // the ends instead of wrapping round.
        b.slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f,
                                      true);
        QmHoverCursor::set (b.slider, juce::MouseCursor::UpDownResizeCursor);
        b.slider.setName (b.name);
        b.slider.setComponentID (b.id);
        b.slider.setTooltip (b.tooltip);
        b.slider.setRange (0.0, b.maximum, b.interval);
        // Must follow setRange, because a slider limits a new value to its current range: a fresh
        // juce::Slider ends at 10, which would cut the size box's 15.
        b.slider.setValue (b.value, juce::dontSendNotification);
    }

    // Either box reports both values, since the editor's window needs the pair. The swing box has
    // no such callback, as it plays no part in the window.
    startBox.onValueChange = [this] { startOrSizeChanged(); };
    sizeBox.onValueChange = [this] { startOrSizeChanged(); };

    addAndMakeVisible (speedSelector);
    speedSelector.setName ("Loop Speed");
    speedSelector.setLookAndFeel (&menuStyle.get());
    // Items before any attachment: the attachment maps values through the item count.
    speedSelector.addItemList (speedTexts(), 1);
    // Shown until an attachment or a tree selects another item; defaultSpeedIndex is used only for
    // trees.
    speedSelector.setSelectedItemIndex (9, juce::dontSendNotification);
    speedSelector.setEditableText (false);
    speedSelector.setJustificationType (juce::Justification::centredLeft);
    speedSelector.setScrollWheelEnabled (true);
    speedSelector.setTooltip ("Speed: Sets the running speed of the step sequencer");

    for (int row = 0; row < (int) rowButtons.size(); ++row)
    {
        addAndMakeVisible (rowButtons[(size_t) row]);
        rowButtons[(size_t) row].rowIndex = row;
    }

    for (auto* arrow : { &leftArrow, &rightArrow })
    {
        addAndMakeVisible (*arrow);
        arrow->setName ("Arrow Button");
        arrow->setLookAndFeel (&arrowStyle.get());
        arrow->setTooltip ("Shift Arrow: Shifts the step settings left/right");
    }

    // The strip holds no step contents, so it only reports the press and leaves the shifting of
    // the rows to the editor.
    leftArrow.onClick = [this] {
        if (auto* editor = editorOf (*this))
            editor->rotStepVals (0);
    };
    rightArrow.onClick = [this] {
        if (auto* editor = editorOf (*this))
            editor->rotStepVals (1);
    };

    addAndMakeVisible (menuButton);
    menuButton.setName ("Menu Button");
    menuButton.setComponentID ("preset");
    menuButton.setLookAndFeel (&menuButtonStyle.get());
    menuButton.setTooltip ("Menu Button:");
    menuButton.onClick = [this] {
        if (auto* editor = editorOf (*this))
            editor->openPopupMenu();

        // The menu is shown asynchronously; the button looks normal again whatever is picked.
        menuButton.setState (juce::Button::buttonNormal);
    };

    addAndMakeVisible (rateModeToggle);
    rateModeToggle.setComponentID ("stepratemode");
    rateModeToggle.setLookAndFeel (&rateModeStyle.get());
    // A plain button does not keep an on/off state. With this set, the state flips before onClick
    // runs, so the editor can already read the new mode through isRateMode2.
    rateModeToggle.setClickingTogglesState (true);
    rateModeToggle.setTooltip (
        "Step Rate Mode: Mode1 = sync to master bpm,  Mode2 = relative to the step sequencer speed");
    // Also runs for changes by the parameter and by a loaded tree (sent as clicks).
    rateModeToggle.onClick = [this] {
        if (auto* editor = editorOf (*this))
            editor->stepRateModeChanged();
    };

    updateCompColor();
}

QmStepLfo_ControlPanel::~QmStepLfo_ControlPanel()
{
    // The controls are still alive here, as members are destroyed only after this body. JUCE
    // expects that no component still refers to a look-and-feel when it is deleted, and these
    // shared styles may go with their last user.
    speedSelector.setLookAndFeel (nullptr);

    for (auto* box : { &startBox, &sizeBox, &swingBox })
        box->setLookAndFeel (nullptr);

    leftArrow.setLookAndFeel (nullptr);
    rightArrow.setLookAndFeel (nullptr);
    menuButton.setLookAndFeel (nullptr);
    rateModeToggle.setLookAndFeel (nullptr);
}

void QmStepLfo_ControlPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& startId,
                                            const juce::String& sizeId, const juce::String& speedId,
                                            const juce::String& rateModeId, const juce::String& swingId)
{
    // The old attachments go first, so that no control is tied to two parameters at once. A JUCE
    // attachment pushes its parameter's value into the control when it is created, so the
    // callbacks can already run during this method.
    sliderAttachments.clear();
    comboAttachments.clear();
    buttonAttachments.clear();

    QmParamAttach::add (sliderAttachments, apvts, startId, startBox);
    QmParamAttach::add (sliderAttachments, apvts, sizeId, sizeBox);
    QmParamAttach::add (comboAttachments, apvts, speedId, speedSelector);
    QmParamAttach::add (buttonAttachments, apvts, rateModeId, rateModeToggle);
    QmParamAttach::add (sliderAttachments, apvts, swingId, swingBox);

    // Replaces the fixed IDs that the constructor gave.
    startBox.setComponentID (startId);
    sizeBox.setComponentID (sizeId);
    speedSelector.setComponentID (speedId);
    rateModeToggle.setComponentID (rateModeId);
    swingBox.setComponentID (swingId);
}

std::pair<int, int> QmStepLfo_ControlPanel::getStartAndSize() const
{
    // An attachment gives a slider its parameter's range in place of the one set in the
    // constructor, so the limit is applied here, where the window values are read. The cast drops
    // any fraction.
    return { QmStepLfo_Window::limit ((int) startBox.getValue()), QmStepLfo_Window::limit ((int) sizeBox.getValue()) };
}

void QmStepLfo_ControlPanel::startOrSizeChanged()
{
    if (auto* editor = editorOf (*this))
    {
        // Reads both boxes afresh, whichever one changed.
        const auto [start, size] = getStartAndSize();
        editor->seqStrtSizeChanged (start, size);
    }
}

//==============================================================================
void QmStepLfo_ControlPanel::initializeVtState()
{
    // Makes a new tree instead of resetting the old one: a ValueTree is a shared handle, so anyone
    // still holding the previous tree keeps its contents.
    vtState = juce::ValueTree ("numbsliders");
    vtState.setProperty (speedName, defaultSpeedIndex, nullptr);
    vtState.setProperty (startName, 0, nullptr);
    vtState.setProperty (sizeName, 15, nullptr);
    vtState.setProperty (rateModeName, 0, nullptr);
    vtState.setProperty (swingName, 0, nullptr);
}

void QmStepLfo_ControlPanel::updateValueTreeState()
{
    // setValueTreeState may have stored an invalid tree, which cannot hold properties.
    if (! vtState.isValid())
        initializeVtState();

    // The index is stored, not the item ID: the item with ID 7 is saved as 6.
    vtState.setProperty (speedName, speedSelector.getSelectedItemIndex(), nullptr);
    vtState.setProperty (startName, startBox.getValue(), nullptr);
    vtState.setProperty (sizeName, sizeBox.getValue(), nullptr);
    vtState.setProperty (rateModeName, rateModeToggle.getToggleState(), nullptr);
    vtState.setProperty (swingName, swingBox.getValue(), nullptr);
}

void QmStepLfo_ControlPanel::setValueTreeState (juce::ValueTree tree)
{
    // Stores a handle to the same tree, not a copy, so a later updateValueTreeState writes into
    // the caller's tree too. An invalid tree leaves the controls as they are.
    vtState = tree;

    if (vtState.isValid())
        updateStepState();
}

// Notifies synchronously, so attached parameters and the editor have followed by the time this
// returns; set silently, the controls and the parameters would disagree. Start is applied before
// size: going from (0, 15) to (4, 7), the editor is first told (4, 15) and then (4, 7). In each
// read, the fallback comes first and the allowed range after it.
void QmStepLfo_ControlPanel::updateStepState()
{
    using V = QmStepLfo_TreeValue;

    // The fallbacks are the tree's own defaults (a tree without "swing" gives 0, not the
    // parameter's 0.5): files written by this build always carry all five.
    speedSelector.setSelectedItemIndex (V::whole (vtState, speedName, defaultSpeedIndex, 0, numSpeeds - 1),
                                        juce::sendNotificationSync);
    startBox.setValue (V::number (vtState, startName, 0.0, 0.0, 15.0), juce::sendNotificationSync);
    sizeBox.setValue (V::number (vtState, sizeName, 15.0, 0.0, 15.0), juce::sendNotificationSync);
    // A mode equal to the current one sends no click, so the editor is then not called.
    rateModeToggle.setToggleState (V::flag (vtState, rateModeName, false), juce::sendNotification);
    swingBox.setValue (V::number (vtState, swingName, 0.0, 0.0, 1.0), juce::sendNotificationSync);
}

//==============================================================================
void QmStepLfo_ControlPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
    // Faded a little, the captions still read on the dark ground.
    g.setColour (QmReadableColour::readableOn (baseColor.withAlpha (0.8f), theme->modPanelBg));

    const auto r = (float) layout.rowHeight;
    const auto text = [&g] (const juce::String& s, juce::Rectangle<int> area, float points, juce::Justification j) {
        // Sizes are cut to whole points: with a row height of 30, the row captions get 0.58 * 30 =
        // 17.4, so 17. A caption too wide for its area is squeezed on one line, not wrapped.
        g.setFont (QmStyleFont::points ("Medium", (float) (int) points));
        g.drawFittedText (s, area, j, 1, 0.1f);
    };

    text ("Spd", layout.spdLabel, 0.8f * r, juce::Justification::centred);
    text ("Mode", layout.modeLabel, 0.7f * r, juce::Justification::centred);

    for (size_t i = 0; i < rowLabelTexts.size(); ++i)
        text (rowLabelTexts[i], layout.rowLabels[i], 0.58f * r, juce::Justification::centredTop);
}

// Works from left to right, each rectangle starting at the right edge of the one before, so a
// change to one width or gap moves everything after it. When storeLocalBounds returns false, the
// previous layout stays.
void QmStepLfo_ControlPanel::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const auto bounds = guiBounds;

    const int x = bounds.getX(), y = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();
    const auto part = [] (double f, int length) { return (int) (f * length); };
    // Small shares truncate to 0, and gaps built on them would vanish: 0.003 of a width of 300 is
    // 0.9, which becomes 0 and is raised to 1.
    const auto atLeast1 = [] (int v) { return juce::jmax (1, v); };

    // One control row between a margin and a pad above and below.
    const int m = 0.07 * H > 1.0 ? part (0.07, H) : 1;
    const int p = atLeast1 (part (0.09, H));
    const int top = y + m + p;
    // With H = 40, m is 2 and p is 3, so the row starts at y + 5 and is 40 - 4 - 1 - 6 = 29 high.
    // The limits keep a very low strip from getting a negative height.
    const int r = juce::jmax (0, juce::jmax (0, H - 2 * m) - 1 - 2 * p);
    layout.rowHeight = r;

    const auto next = [top, r] (const juce::Rectangle<int>& after, int gap, int width) {
        return juce::Rectangle<int> (after.getRight() + gap, top, juce::jmax (0, width), r);
    };

    const int g = atLeast1 (part (0.01, W));
    const int boxWidth = part (0.09, W);

    // The width is the strip's height, not a share of W, so a taller strip pushes all that follows
    // to the right.
    layout.menu = { x + atLeast1 (part (0.003, W)), top, H, r };
    layout.spdLabel = next (layout.menu, g, part (0.043, W));
    layout.speed = next (layout.spdLabel, g, part (0.08, W));
    layout.start = next (layout.speed, atLeast1 (part (0.014, W)), boxWidth);
    layout.size = next (layout.start, atLeast1 (part (0.011, W)), boxWidth);
    layout.swing = next (layout.size, g, (int) (1.3 * boxWidth));
    layout.modeLabel = next (layout.swing, part (0.013, W), part (0.055, W));
    layout.toggle = next (layout.modeLabel, g, part (0.065, W));

    // The four row labels, each over its "R"/"C" pair, which reaches the strip's bottom.
    const int groupWidth = part (0.2, W);
    // With W = 1100, groupWidth is 220, a label is 68 wide (from 68.2) and labelGap is 9.
    const int labelWidth = part (0.31, groupWidth);
    const int labelGap = atLeast1 (part (0.009, W));
    // Label and pair split the height without a gap: for H = 40 the label takes 40 - 22 = 18 and
    // the pair the next 21, ending one pixel above the bottom edge.
    const int labelHeight = H - part (0.55, H);
    int labelX = layout.toggle.getRight() + atLeast1 (part (0.005, W)) + (int) ((groupWidth - 3 * labelWidth) * 0.5);

    for (size_t i = 0; i < layout.rowLabels.size(); ++i)
    {
        layout.rowLabels[i] = { labelX, y, labelWidth, labelHeight };
        layout.rowPairs[i] = { labelX, y + labelHeight, labelWidth, juce::jmax (0, H - 1 - labelHeight) };
        labelX += labelWidth + labelGap;
    }

    // The arrows share the width left, centred in it.
    const int a = layout.rowLabels.back().getRight() + atLeast1 (part (0.012, W));
    // With x = 0, W = 1000 and a = 900, free is 99, each arrow is 42 wide and the gap is 5, so the
    // pair takes 89 and starts at 905. If the labels already reach past the edge, free is negative
    // and the arrows get width 0.
    const int free = (x + W - 1) - a;
    const int arrowWidth = juce::jmax (0, part (0.43, free));
    const int arrowGap = atLeast1 (part (0.06, free));
    const int arrowLeft = a + (free - (2 * arrowWidth + arrowGap)) / 2;
    layout.left = { arrowLeft, y + 1, arrowWidth, juce::jmax (0, H - 2) };
    layout.right = { arrowLeft + arrowWidth + arrowGap, y + 1, arrowWidth, juce::jmax (0, H - 2) };
}

void QmStepLfo_ControlPanel::resized()
{
    // Has to come first, since the calls below only copy the rectangles from layout.
    resize_guiBounds();

    menuButton.setBounds (layout.menu);
    speedSelector.setBounds (layout.speed);
    startBox.setBounds (layout.start);
    sizeBox.setBounds (layout.size);
    swingBox.setBounds (layout.swing);
    rateModeToggle.setBounds (layout.toggle);
    leftArrow.setBounds (layout.left);
    rightArrow.setBounds (layout.right);

    for (size_t i = 0; i < rowButtons.size(); ++i)
        rowButtons[i].setBounds (layout.rowPairs[i]);
}

// The controls keep copies of these colours, so this must run again whenever baseColor or the
// theme changes. The painted captions need no entry here, as paint reads both when it draws.
void QmStepLfo_ControlPanel::updateCompColor()
{
    const auto B = baseColor;
    const auto D = theme->modPanelBg;

    for (auto* box : { &startBox, &sizeBox, &swingBox })
    {
        box->setColour (juce::Slider::backgroundColourId, D);
        box->setColour (juce::Slider::textBoxOutlineColourId, B.darker (0.2f));
        box->setColour (juce::Slider::textBoxTextColourId, B);
    }

    setButtonColours (leftArrow, D, B, B, B);
    setButtonColours (rightArrow, D, B, B, B);
    setButtonColours (menuButton, D, B, B.darker (0.2f), B);
    setButtonColours (rateModeToggle, D, B, B, D);

    speedSelector.setColour (juce::ComboBox::backgroundColourId, D);
    speedSelector.setColour (juce::ComboBox::textColourId, B);
    speedSelector.setColour (juce::ComboBox::outlineColourId, B.withAlpha (0.7f));

    for (auto& pair : rowButtons)
        pair.setBaseColor (baseColor);
}
