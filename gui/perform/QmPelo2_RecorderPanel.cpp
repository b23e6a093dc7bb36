/*
 * Shows the recorder's controls and decides from the recorder's state which of them are visible.
 * News arrives in two ways: a change of the recording state passes through valueChanged() to
 * handleAsyncUpdate(), and while the recorder is armed a timer calls updateArmState(). Both end in
 * applyVisibility(), which combines armVisible and takeVisible with the full or minimized state.
 * That state comes from the processor by way of the editor, so a panel outside an editor counts as
 * minimized.
 */
#include "gui/perform/QmPelo2_RecorderPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/perform/QmPerformHooks.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "plugin/PluginProcessor.h"
#include "recorder/MidiRecData.h"

namespace
{
constexpr int armPollTimer = 0;
const juce::Colour captionColour (0xffa3a3a3);
const juce::Colour softText = juce::Colour (0xfffdede4).withAlpha (0.5f);

// Size and face are stored as properties on the label, not as a juce::Font, so the label's own
// getFont() does not reflect them.
void setUpLabel (juce::Label& label, const juce::String& text, juce::LookAndFeel& style, juce::Colour colour,
                 float fontSize, const char* face, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&style);
    label.setColour (juce::Label::textColourId, colour);
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", face);
    label.setJustificationType (justification);
}

// Cuts off the fraction and never goes below 0: 0.03 of 250 is 7, and a share of a negative length
// is 0.
int part (double share, int of) { return juce::jmax (0, (int) (share * of)); }
} // namespace

QmPelo2_RecorderPanel::QmPelo2_RecorderPanel (MidiRecData& data) : recData (data)
{
    setUpLabel (titleLabel, "Midi Recorder", labelStyle.get(), captionColour, 0.9f, "Medium", juce::Justification::centredLeft);
    setUpLabel (verticalTitleLabel, "Midi Recorder", verticalStyle.get(), captionColour, 0.78f, "Medium", juce::Justification::centred);
    setUpLabel (lengthLabel, "Record Length", labelStyle.get(), softText, 0.7f, "Regular", juce::Justification::centred);
    setUpLabel (hintLabel, "Drag and drop this icon to\nyour host's midi/inst track", labelStyle.get(), softText, 0.26f,
                "Regular", juce::Justification::centredLeft);

    armButton.setLookAndFeel (&recStyle.get());
    armButton.setClickingTogglesState (true);
    setButtonColours (armButton, theme->panelBg[colorIndex], juce::Colour (0xffe95464),
                      juce::Colour (0xfffdede4).withAlpha (0.3f), juce::Colour (0xffe95464));
    armButton.setTooltip ("1: Press host sequencer stop button, 2: Sets the recording length, 3: Turn on this button, "
                          "4: Press the host play button");
    // A button calls its listeners before onClick, so the attachment has already passed the new
    // state to the parameter when updateArmState() looks at the armed flag.
    armButton.onClick = [this] { updateArmState(); };

    lengthKnob.setName ("RecLeng");
    lengthKnob.setLookAndFeel (&knobStyle.get());
    lengthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    lengthKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    lengthKnob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    lengthKnob.setColour (juce::Slider::backgroundColourId, theme->panelBg[colorIndex]);
    lengthKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    lengthKnob.setColour (juce::Slider::textBoxOutlineColourId, theme->ctrlModOutline[colorIndex].brighter (0.1f));
    // Serves until setAttachment() runs, which has to set it again.
    lengthKnob.textFromValueFunction = [] (double v) { return lengthText (v); };

    fulMinButton.setLookAndFeel (&fulMinStyle.get());
    fulMinButton.setClickingTogglesState (true);
    fulMinButton.setTooltip ("(Un)Minimizes the recorder panel");
    setButtonColours (fulMinButton, theme->panelBg[colorIndex], juce::Colour (0xffc0c0c0), juce::Colour (0xff707070),
                      juce::Colour (0xff909090));
    fulMinButton.onClick = [this] { fulMinButtonClicked(); };

    // Added hidden; applyVisibility() decides which of them appear.
    for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &verticalTitleLabel, &lengthLabel, &hintLabel,
                                                             &armButton, &lengthKnob, &dragItem, &fulMinButton })
        addChildComponent (c);

    dragItem.setTooltip ("Drag and drop this icon to your host's midi/inst track");

    recStateValue.referTo (recData.recState);
    recStateValue.addListener (this);

    // The state the recorder is in when the panel opens (the value may still be unset).
    armVisible = (int) recStateValue.getValue() != 1;
    // While armed, the ready flag can still belong to the previous take, since the engine clears
    // it only when the new take starts.
    takeVisible = recData.isTakeReady.load() && ! recData.isArmed.load();

    // During construction the panel has no parent, so isFullSize() cannot find the stored state
    // yet. This later pass brings the switch, the toggle and the visibility in line with it once
    // there is an editor.
    openingRefresh.start (1000, [this]
    {
        if (findEditor() != nullptr)
        {
            armVisible = (int) recStateValue.getValue() == 0;
            fulMinButton.setToggleState (isFullSize(), juce::dontSendNotification);
            fulMinButton.repaint();
            applyVisibility();
        }
    });
}

QmPelo2_RecorderPanel::~QmPelo2_RecorderPanel()
{
    // Timer, pending update and listener are stopped first, so no callback reaches a panel that is
    // being taken apart. The attachments go while their controls still exist.
    stopTimer (armPollTimer);
    cancelPendingUpdate();
    recStateValue.removeListener (this);
    armAttachment.reset();
    lengthAttachment.reset();

    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

void QmPelo2_RecorderPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    // Released before the new ones are made, so neither control is bound twice when this is called
    // again.
    lengthAttachment.reset();
    armAttachment.reset();
    lengthAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, "record_leng",
                                                                                               lengthKnob);
    armAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "rec_arm", armButton);
    armButton.paramId = "rec_arm";
    // After the attachment, whose own text function it replaces.
    lengthKnob.textFromValueFunction = [] (double v) { return lengthText (v); };
    lengthKnob.repaint();
    // If the recorder is already armed, this starts the polling without waiting for a click.
    updateArmState();
}

juce::String QmPelo2_RecorderPanel::lengthText (double value)
{
    // The fraction is cut off: 4.0 reads "4 Bar", and anything between 0 and 1 reads "----".
    const int bars = (int) value;
    return bars == 0 ? juce::String ("----") : juce::String (bars) + " Bar";
}

//==============================================================================
void QmPelo2_RecorderPanel::valueChanged (juce::Value&)
{
    cancelPendingUpdate();
    // Changes that arrive before the message loop gets to the update are merged into one, which
    // reads the state as it is by then.
    triggerAsyncUpdate();
}

void QmPelo2_RecorderPanel::handleAsyncUpdate()
{
    const bool running = (int) recStateValue.getValue() == 1;

    // When stopped, the arm switch is offered. When running with the switch on, a new take is
    // under way, so the old take's icon goes. When running with the switch off, the switch is
    // hidden, as the engine disarms a recorder that is armed in the middle of a run.
    if (! running)
        armVisible = true;
    else if (armButton.getToggleState())
        takeVisible = false;
    else
        armVisible = false;

    updateArmState();
}

void QmPelo2_RecorderPanel::timerCallback (int timerId)
{
    if (timerId == armPollTimer)
        updateArmState();
}

// Starts or ends the polling to match the armed flag, then refreshes the controls. The timer
// therefore runs from arming until the recorder has disarmed itself.
void QmPelo2_RecorderPanel::updateArmState()
{
    // The recorder clears its armed flag when it hands a take over; the flag it sets first
    // says whether one is ready.
    if (recData.isArmed.load())
    {
        // Starting a running timer would restart its interval, so calls from the other paths could
        // keep putting off the next poll.
        if (! isTimerRunning (armPollTimer))
            startTimer (armPollTimer, 300);
    }
    else
    {
        stopTimer (armPollTimer);
        // Read only when disarmed; while armed, takeVisible keeps the value it had.
        takeVisible = recData.isTakeReady.load();
    }

    applyVisibility();
}

void QmPelo2_RecorderPanel::applyVisibility()
{
    const bool full = isFullSize();

    titleLabel.setVisible (full);
    lengthLabel.setVisible (full);
    lengthKnob.setVisible (full);
    // The arm switch, the icon and its hint need both the full size and their own flag; the flags
    // are kept while minimized, so unminimizing brings back the right ones.
    armButton.setVisible (full && armVisible);
    dragItem.setVisible (full && takeVisible);
    hintLabel.setVisible (full && takeVisible);
    verticalTitleLabel.setVisible (! full);
    fulMinButton.setVisible (true);
}

//==============================================================================
bool QmPelo2_RecorderPanel::isFullSize() const
{
    if (auto* editor = QmMidiLearnMenu::findEditor (*this))
        return editor->getPluginProcessor().getRecPanelFulMinState();

    return false;
}

void QmPelo2_RecorderPanel::fulMinButtonClicked()
{
    // Stored before anything is laid out, because the layout asks the processor for the state
    // through isFullSize(). With no undo manager given, the change cannot be undone.
    if (auto* editor = QmMidiLearnMenu::findEditor (*this))
        editor->getPluginProcessor().uiStateTree.setProperty ("recpanel_fulmin", fulMinButton.getToggleState() ? 1 : 0,
                                                              nullptr);

    if (auto* mainPanel = findParentComponentOfClass<QmPerformHooks>())
        mainPanel->recPanelFulMinButtonTriggered();

    // Called directly, because a component whose size has not changed gets no resized() callback,
    // yet its contents have to be rearranged.
    resized();
}

void QmPelo2_RecorderPanel::colorMapping()
{
    const auto P = theme->panelBg[colorIndex];

    // Just the colours that follow colorIndex are set again; the text colours stay as the
    // constructor chose them.
    for (auto* label : { &titleLabel, &verticalTitleLabel, &lengthLabel, &hintLabel })
        label->setColour (juce::Label::backgroundColourId, P);

    lengthKnob.setColour (juce::Slider::backgroundColourId, P);
    lengthKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (colorIndex == 4 ? 0xff909090 : 0xff959595));
    armButton.setColour (juce::TextButton::buttonColourId, P);
    fulMinButton.setColour (juce::TextButton::buttonColourId, P);
    dragItem.setBackgroundColour (P);
    repaint();
}

void QmPelo2_RecorderPanel::resized()
{
    resize_guiBounds();
}

// Places the controls for the full or the minimized form. Sizes are whole pixels taken as shares
// of the space left over, with floors at 0 so that a tiny panel does not produce negative sizes.
void QmPelo2_RecorderPanel::resize_guiBounds()
{
    const int W = getWidth(), H = getHeight();
    const bool full = isFullSize();

    // Follows the stored state silently, so this does not count as a click on the button.
    fulMinButton.setToggleState (full, juce::dontSendNotification);

    if (full)
    {
        const int mx = part (0.03, W), my = part (0.033, H);
        const int cw = juce::jmax (0, W - 2 * mx), ch = juce::jmax (0, H - 2 * my);

        // Top row: the switch, then the title.
        const int rh = part (0.13, ch);
        const int ix = part (0.06, cw);
        const int tw = juce::jmax (0, cw - 2 * ix);
        const int sw = part (0.13, tw);
        // About 1.3 times as wide as the row is high, but no wider than the row allows. A panel of
        // 200 by 300 has rh = 36 and tw - sw = 145, so fw = 46.
        const int fw = juce::jmax (0, juce::jmin (tw - sw, (int) (1.3 * rh)));
        const int a = part (0.06, rh);
        const int fx = mx + ix + sw;
        fulMinButton.setBounds (fx + a, my + a, juce::jmax (0, fw - 2 * a), juce::jmax (0, rh - 2 * a));
        const int rest = juce::jmax (0, tw - sw - fw);
        // The gap is limited to what is left, so the title's width can shrink to 0 but not below.
        const int gap = juce::jmin (rest, (int) (0.6 * fw));
        titleLabel.setBounds (fx + fw + gap, my, rest - gap, rh);

        // The arm row.
        const int below = juce::jmax (0, ch - rh);
        const int gap2 = part (0.17, below);
        // Taken from the whole height H, not from the inner area, then cut to the space below the
        // gap: for 200 by 300 that is 93, with 205 available.
        const int J = juce::jmax (0, juce::jmin (below - gap2, (int) (0.31 * H)));
        const int rowY = my + rh + gap2;
        const int rw = part (0.5, cw), lw = cw - rw;
        const int inset = part (0.2, lw);
        armButton.setBounds (mx + inset, rowY, juce::jmax (0, lw - 2 * inset), J);

        // The label gets the upper 45 percent of the row and leaves a quarter of that free above
        // the knob: a row of 93 gives O = 41 and a label 31 high.
        const int O = juce::jmin (J, (int) (0.45 * J));
        lengthLabel.setBounds (mx + lw, rowY, rw, O - (int) (0.25 * O));
        const int kInset = part (0.15, rw);
        const int kh = J - O;
        lengthKnob.setBounds (mx + lw + kInset, rowY + O, juce::jmax (0, rw - 2 * kInset), kh - (int) (0.2 * kh));

        // The icon and its hint at the bottom.
        const int rem = juce::jmax (0, below - gap2 - J);
        const int dh = part (0.8, rem);
        // Measured up from the bottom edge, so spare height collects between the arm row and the
        // icon.
        const int dy = my + ch - dh;
        const int dw = juce::jmax (0, lw - 2 * part (0.27, lw));
        const int dx = armButton.getX() - (int) (0.11 * dw);
        const int dm = part (0.1, dh);
        dragItem.setBounds (dx, dy + dm, dw, juce::jmax (0, dh - 2 * dm));
        // Starts just right of the icon but not beyond the inner right edge, which the hint then
        // fills up to.
        const int hx = juce::jmin (dx + dw + (int) (0.15 * dw), mx + cw);
        hintLabel.setBounds (hx, dy, juce::jmax (0, mx + cw - hx), dh);
    }
    else
    {
        const int mx = part (0.05, W), my = part (0.05, H);
        const int cw = juce::jmax (0, W - 2 * mx), ch = juce::jmax (0, H - 2 * my);
        // The button's area is as high as the shorter side. For 40 by 300, cw = 36 and ch = 270
        // give s = 36, and the title takes the 234 below it, less 23 at each end.
        const int s = juce::jmin (cw, ch);
        const int e = (int) (0.05 * s);
        fulMinButton.setBounds (mx + e, my + e, juce::jmax (0, cw - 2 * e), juce::jmax (0, s - 2 * e));
        const int u = part (0.1, ch - s);
        verticalTitleLabel.setBounds (mx, my + s + u, cw, juce::jmax (0, ch - s - 2 * u));
    }

    // Done last in both forms, since the size state that chose the layout also decides what is
    // shown.
    applyVisibility();
}
