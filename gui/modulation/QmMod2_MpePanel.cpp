/*
 * Runs the envelope editor page: it styles the controls inherited from the preset handler along
 * with its own action buttons and caption, then places them all in one strip under the envelope
 * area. Clicks from the actions, the Sync toggle and the preset bar meet in buttonClicked, which
 * picks the point field or the preset store by component ID. The store holds the current preset
 * name and path, and updateValueTree copies them into the point tree. writtenName and writtenPath
 * remember that copy, so the destructor can tell whether another write is due.
 */
#include "gui/modulation/QmMod2_MpePanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmParamAttach.h"
#include "modulation/MpeData.h"
#include "params/QmParamLabels.h"

QmMod2_MpePanel::QmMod2_MpePanel (MpeData<float>& d, int unitIndex)
    : QmMPE_PresetMenuHandler (*this, d, unitIndex), data (d)
{
    // The store reaches its message windows and the plug-in settings through this owner. Without
    // it, messages are dropped and no preset folder can be read.
    presets.setOwner (*this);
    baseColor = theme->modUnitColour[juce::jlimit (0, 3, unitIndex)];
    const auto dark = theme->modPanelBg;

    addAndMakeVisible (envPanel);
    envPanel.setPosSrc (data.positionValue);
    envPanel.setBaseColor (baseColor);

    // The rows are in the order of actionButtons and layout.actions, and the IDs are the ones
    // buttonClicked compares. The shift actions use the words "left" and "right" because the
    // preset bar's arrows, which report to the same listener, already use "<" and ">".
    const struct
    {
        const char* id;
        const char* text;
        int edges;
        bool repeats;
        const char* tooltip;
    } actions[] = {
        { "rnd", "R", juce::Button::ConnectedOnRight, false, "Randomize: Randomizes envelope points" },
        { "rst", "C", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, false, "Clear: Clears envelope points" },
        { "left", "<", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, true, "Shift: Shifts envelope points to the left" },
        { "right", ">", juce::Button::ConnectedOnLeft, true, "Shift: Shifts envelope points the the right" },
    };

    for (size_t i = 0; i < actionButtons.size(); ++i)
    {
        auto& b = actionButtons[i];
        addAndMakeVisible (b);
        b.setLookAndFeel (actionStyle);
        b.setConnectedEdges (actions[i].edges);
        QmHoverCursor::set (b, juce::MouseCursor::PointingHandCursor);
        setButtonColours (b, dark, baseColor, baseColor, dark);
        b.addListener (this);
        b.setComponentID (actions[i].id);
        b.setButtonText (actions[i].text);
        b.setTooltip (actions[i].tooltip);

        // A held shift button fires again after 280 ms and then every 200 ms.
        if (actions[i].repeats)
            b.setRepeatSpeed (280, 200);
    }

    addAndMakeVisible (syncSpeedBox);
    syncSpeedBox.setLookAndFeel (flatMenuStyle);
    syncSpeedBox.setEditableText (false);
    syncSpeedBox.setJustificationType (juce::Justification::centredLeft);
    syncSpeedBox.setScrollWheelEnabled (true);
    syncSpeedBox.setColour (juce::ComboBox::backgroundColourId, dark);
    syncSpeedBox.setColour (juce::ComboBox::textColourId, baseColor);
    syncSpeedBox.setColour (juce::ComboBox::outlineColourId, baseColor.withAlpha (0.5f));
    // Item IDs start at 1 because a juce::ComboBox reserves 0 for no selection.
    syncSpeedBox.addItemList (syncSpeedTexts(), 1);

    addAndMakeVisible (freeSpeedSlider);
    freeSpeedSlider.setLookAndFeel (numberBoxStyle);
    freeSpeedSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    freeSpeedSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The sweep covers 1.4 pi, or 252 degrees, and is symmetric about 2 pi, the twelve o'clock
    // position.
    freeSpeedSlider.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    QmHoverCursor::set (freeSpeedSlider, juce::MouseCursor::UpDownResizeCursor);
    freeSpeedSlider.setRange (0.0, 1.0, 0.01);
    freeSpeedSlider.setColour (juce::Slider::backgroundColourId, dark);
    freeSpeedSlider.setColour (juce::Slider::textBoxOutlineColourId, baseColor.withAlpha (0.5f));
    freeSpeedSlider.setColour (juce::Slider::textBoxTextColourId, baseColor);
    freeSpeedSlider.setName ("loopSpdHz");
    freeSpeedSlider.setTooltip ("Speed: Sets the envelope scan speed");

    addAndMakeVisible (caption);
    caption.setText ("Speed", juce::dontSendNotification);
    caption.setLookAndFeel (captionStyle);
    caption.setEditable (false, false);
    caption.setInterceptsMouseClicks (false, false);
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::backgroundColourId, dark);
    caption.setColour (juce::Label::textColourId, baseColor.withAlpha (0.6f));

    addAndMakeVisible (syncButton);
    syncButton.setLookAndFeel (flatButtonStyle);
    QmHoverCursor::set (syncButton, juce::MouseCursor::PointingHandCursor);
    syncButton.setClickingTogglesState (true);
    setButtonColours (syncButton, dark, baseColor, baseColor.darker (0.3f), dark);
    syncButton.setButtonText ("Sync");
    syncButton.setComponentID ("sync");
    syncButton.setTooltip ("Sync: The scan speed will be synced to the host bpm");
    syncButton.addListener (this);
    syncButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

    addAndMakeVisible (presetBar);
    presetBar.addButtonListener (this);
    // The bar refers to the store's own value, so a loaded or newly saved name shows up there
    // without a further call.
    presetBar.setNameSource (presets.presetName);
    presetBar.setBaseColor (baseColor);

    envPanel.getField().addPresetNameSource (presets.presetName);
    showSpeedControl();
}

QmMod2_MpePanel::~QmMod2_MpePanel()
{
    // A preset loaded or saved since the tree was last written leaves its name and path there;
    // an editor that only showed the envelope writes nothing.
    if (presets.presetName.toString() != writtenName || presets.currentPath != writtenPath)
        updateValueTree();

    // The bound controls are members of a base class, so they still exist while the attachments
    // let go of them.
    buttonAttachments.clear();
    comboAttachments.clear();
    sliderAttachments.clear();

    for (auto& b : actionButtons)
        b.setLookAndFeel (nullptr);

    syncSpeedBox.setLookAndFeel (nullptr);
    freeSpeedSlider.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
}

const juce::StringArray& QmMod2_MpePanel::syncSpeedTexts()
{
    return QmParamLabels::envelopeSyncRates();
}

void QmMod2_MpePanel::setAttachment (juce::AudioProcessorValueTreeState& state, int unitIndex)
{
    // Parameter IDs count units from 1: unitIndex 0 binds "mod1_mpenv_frate", "mod1_mpenv_srate"
    // and "mod1_mpenv_sync".
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    QmParamAttach::add (sliderAttachments, state, prefix + "_mpenv_frate", freeSpeedSlider);
    QmParamAttach::add (comboAttachments, state, prefix + "_mpenv_srate", syncSpeedBox);
    QmParamAttach::add (buttonAttachments, state, prefix + "_mpenv_sync", syncButton);
    // Binding may have moved the toggle to the parameter's value, so the visible speed control is
    // chosen again.
    showSpeedControl();
}

void QmMod2_MpePanel::presetChanged()
{
    envPanel.presetChanged();

    // The loaded state's name and path stand: the editor's own are written again only once
    // they change.
    writtenName = presets.presetName.toString();
    writtenPath = presets.currentPath;
}

void QmMod2_MpePanel::initButtonClicked()
{
    envPanel.getField().clearAllPoints();
}

void QmMod2_MpePanel::updateValueTree()
{
    // The points are refreshed first and before the lock is taken. Setting the two properties
    // afterwards means that a refresh which rebuilds the tree cannot drop them.
    envPanel.refreshPointTree();

    writtenName = presets.presetName.toString();
    writtenPath = presets.currentPath;

    // The lock covers the two property writes. They pass no undo manager, so they don't become
    // undo steps.
    const juce::ScopedLock sl (data.treeLock);
    data.pointTree.setProperty ("presetname", writtenName, nullptr);
    data.pointTree.setProperty ("loadedpresetpath", writtenPath, nullptr);
}

void QmMod2_MpePanel::openPresetMenu (juce::Button* nameButton)
{
    if (nameButton == nullptr)
        return;

    // The sizes follow the panel: at 410 by 310 the menu is at least 30 wide with items 28 high.
    // The choice comes back later through the store's own callback.
    presets.showMenu (getMyPresetMenu(), *nameButton, (int) (0.075 * getWidth()), (int) (0.093 * getHeight()));
    // The open menu can keep the button from seeing the mouse leave, so its normal look is
    // restored by hand.
    nameButton->setState (juce::Button::buttonNormal);
}

// The division box and the free slider occupy the same rectangle, layout.speed, so exactly one of
// them may be visible at a time.
void QmMod2_MpePanel::showSpeedControl()
{
    const bool synced = syncButton.getToggleState();
    syncSpeedBox.setVisible (synced);
    freeSpeedSlider.setVisible (! synced);
}

void QmMod2_MpePanel::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    // The bar's name button reports here too, but its ID "preset" matches no branch, since its own
    // onClick opens the menu. For "sync" the toggle has already changed by the time the listener
    // is called, so showSpeedControl reads the new state.
    const auto id = button->getComponentID();
    auto& field = envPanel.getField();

    if (id == "rnd")
        field.randomizeBreakCurvePoints();
    else if (id == "rst")
        field.clearAllPoints();
    else if (id == "left")
        field.shiftBreakCurvePoints (true);
    else if (id == "right")
        field.shiftBreakCurvePoints (false);
    else if (id == "sync")
        showSpeedControl();
    else if (id == "<" || id == ">")
        presets.stepPreset (id == ">");
}

// This is the second half of a save over an existing preset: the store opened the overwrite
// window, and the answer goes back to it.
void QmMod2_MpePanel::calloutBoxButtonIsClicked (int buttonId)
{
    presets.answerOverwrite (buttonId);
}

void QmMod2_MpePanel::visibilityChanged()
{
    // JUCE reports a visibility change to the component whose own flag changed, not to its
    // children. Passing the flag on lets the envelope area notice when the page is shown or
    // hidden.
    envPanel.setVisible (isVisible());
}

void QmMod2_MpePanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmMod2_MpePanel::updateCompColor()
{
    // Calls made before the message loop runs again merge into one update.
    triggerAsyncUpdate();
}

void QmMod2_MpePanel::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const int W = getWidth(), H = getHeight();
    const auto part = [] (double f, int length) { return (int) (f * length); };

    // Fractions are cut to whole pixels before subtracting, so the parts add up exactly. At 510 by
    // 310 the top margin is 9 and the strip 48, which leaves the area 253 high with its bottom at
    // 262.
    layout.area = { 0, part (0.03, H), W, juce::jmax (0, H - part (0.03, H) - part (0.155, H)) };
    const int yB = layout.area.getBottom();

    const int b = juce::jmax (1, part (0.02, H)), g = juce::jmax (1, part (0.016, H));
    const int rowTop = yB + 1 + g, rowHeight = juce::jmax (0, (H - b - g) - rowTop);
    int x = part (0.02, W);

    // The caption gets what remains of the width after both side margins and 87 percent are taken
    // off: 490 - 443 = 47 at width 510. The speed control and Sync are then placed from its right
    // edge by advancing x.
    const int cellWidth = juce::jmax (0, (W - 2 * part (0.02, W)) - part (0.87, W));
    const int cellTrim = part (0.12, rowHeight);
    const juce::Rectangle<int> cell (x, rowTop + cellTrim, cellWidth, juce::jmax (0, rowHeight - 2 * cellTrim));
    layout.caption = cell.reduced (0, part (0.1, cell.getHeight()));
    x += cellWidth + juce::jmax (1, part (0.016, W));

    layout.speed = { x, rowTop, part (0.128, W), rowHeight };
    x += layout.speed.getWidth() + juce::jmax (1, part (0.015, W));
    layout.sync = { x, rowTop, part (0.5, layout.speed.getWidth()), rowHeight };

    const int stripTrim = part (0.035, H);
    const int actionTop = yB + stripTrim, actionHeight = juce::jmax (0, (H - yB) - 2 * stripTrim);
    // The four actions share a block of 23 percent of the width, starting at 75 percent, and half
    // of the rounding remainder goes in front. At width 510, R is 117 and bw 29, so they start at
    // 382, 411, 440 and 469 and touch each other.
    const int R = part (0.23, W), bw = part (0.248, R);
    const int first = part (0.75, W) + part (0.5, R - 4 * bw);

    for (int i = 0; i < 4; ++i)
        layout.actions[(size_t) i] = { first + i * bw, actionTop, bw, actionHeight };

    // The preset bar takes the gap between Sync and the first action, so moving either one resizes
    // it. The lower limit of 0 keeps the width from going negative on a narrow panel.
    const double lw = juce::jmax (1.0, 0.016 * W);
    const double left = layout.sync.getRight() + lw, right = layout.actions[0].getX() - lw;
    auto bar = juce::Rectangle<double> (left, yB, juce::jmax (0.0, right - left), H - yB).toNearestInt();
    bar = bar.reduced (juce::jmax (1, part (0.018, bar.getWidth())), juce::jmax (1, part (0.11, bar.getHeight())));
    layout.presetBar = bar.withTrimmedBottom (part (0.18, bar.getHeight()));
}

void QmMod2_MpePanel::resized()
{
    resize_guiBounds();

    envPanel.setBounds (layout.area);
    caption.setBounds (layout.caption);
    syncSpeedBox.setBounds (layout.speed);
    freeSpeedSlider.setBounds (layout.speed);
    syncButton.setBounds (layout.sync);
    presetBar.setBounds (layout.presetBar);

    for (size_t i = 0; i < actionButtons.size(); ++i)
        actionButtons[i].setBounds (layout.actions[i]);
}
