/*
 * Shows a keyboard, a row of step buttons and short instructions, and tells the processor which
 * step the next note input is meant for. The buttons form a radio group, and the one switched on
 * stores its index in the processor's stepInputPosition through stepButtonClicked(). Closing is
 * left to the QmPerformHooks parent. Both the processor and that parent are looked up at the
 * moment of the click, so the panel can be built before it has a parent.
 */
#include "gui/perform/QmPelo2_StepRecPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmHostType.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/perform/QmPerformHooks.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "plugin/PluginProcessor.h"

namespace
{
const juce::Colour ground (0xff202020);

// Gives a label its text and look but does not add it to the panel; the constructor does that in a
// loop afterwards. The style is held by reference only and must be cleared before it is destroyed.
void setUpLabel (juce::Label& label, const juce::String& text, juce::LookAndFeel& style, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setEditable (false);
    label.setJustificationType (juce::Justification::centred);
    label.setLookAndFeel (&style);
    label.setColour (juce::Label::backgroundColourId, ground);
    label.setColour (juce::Label::textColourId, colour);
}

// Stores size and face as component properties. No juce::Font is set on the label itself.
void setFont (juce::Label& label, float size, const char* face)
{
    label.getProperties().set ("fontsize", size);
    label.getProperties().set ("fontface", face);
}
} // namespace

QmPelo2_StepRecPanel::QmPelo2_StepRecPanel (juce::MidiKeyboardState& keyboardState)
    : keyboard (keyboardState, lowestKey, highestKey)
{
    using K = QmStepRecKeyboard;
    keyboard.setBlackNoteLengthProportion (0.65f);
    // Makes the octave numbers on the keys agree with the host's naming.
    keyboard.setOctaveForMiddleC (middleCOctave());
    keyboard.setKeyColour (K::whiteKey, juce::Colour (0xff808080));
    keyboard.setKeyColour (K::blackKey, juce::Colour (0xff000000));
    keyboard.setKeyColour (K::separator, juce::Colour (0xff0a0a0a));
    keyboard.setKeyColour (K::keyDownOverlay, juce::Colour (0xffbbdbf3).brighter (0.1f));
    keyboard.setKeyColour (K::labelText, juce::Colour (0xff000000));
    keyboard.setKeyColour (K::shadow, juce::Colour (0xff101010));
    addAndMakeVisible (keyboard);

    const juce::Colour labelText (0xffbbbbbb);
    setUpLabel (titleLabel, "Step Recorder", menuLabelStyle.get(), labelText);
    setUpLabel (scopeLabel, "Step Recorder will work for Acid, M5816 and Step16 sequencers", menuLabelStyle.get(),
                juce::Colour (0xffa0a0a0));
    setUpLabel (hintLabel, "You can set the step note\nfrom a midi keyboard input", stepRecLabelStyle.get(), labelText);
    // Two lines in the column at every size (a third would be cut off).
    setFont (hintLabel, 0.29f, "Regular");
    setUpLabel (firstStepLabel, "1, Click target step button.", menuLabelStyle.get(), labelText);
    setFont (firstStepLabel, 0.4f, "Regular");
    setUpLabel (secondStepLabel, "2, Press a Midi keyboard key.", menuLabelStyle.get(), labelText);
    setFont (secondStepLabel, 0.4f, "Regular");

    for (auto* label : { &titleLabel, &scopeLabel, &hintLabel, &firstStepLabel, &secondStepLabel })
        addAndMakeVisible (label);

    closeButton.setLookAndFeel (&closeStyle.get());
    closeButton.setTooltip ("Closes the step recorder panel");
    setButtonColours (closeButton, ground, juce::Colour (0xffc0c0c0), juce::Colour (0xff909090), juce::Colour (0x00000000));
    closeButton.onClick = [this]
    {
        // Without such a parent the click does nothing.
        if (auto* mainPanel = findParentComponentOfClass<QmPerformHooks>())
            mainPanel->stepRecCloseButtonClicked();
    };
    addAndMakeVisible (closeButton);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setLookAndFeel (&stepStyle.get());
        b.setClickingTogglesState (true);
        // Buttons of one group under the same parent switch each other off. Clicking the lit
        // button leaves it on.
        b.setRadioGroupId (1000, juce::sendNotification);
        b.getProperties().set ("fontsize", 0.95f);
        b.getProperties().set ("outlinecolor", juce::Colour (0xff454545).toString());
        b.getProperties().set ("bgcolor", ground.toString());
        setButtonColours (b, juce::Colour (0xff505050), juce::Colour (0xffd0d0d0), juce::Colour (0xff505050),
                          juce::Colour (0xffd0d0d0));
        // The index is captured by value, so each button keeps its own step after the loop has
        // ended.
        b.onClick = [this, i] { stepButtonClicked (i); };
        addAndMakeVisible (b);
    }

    // Lights the first step without a notification, so stepButtonClicked() does not run and
    // nothing is stored.
    stepButtons[0].setToggleState (true, juce::dontSendNotification);
}

QmPelo2_StepRecPanel::~QmPelo2_StepRecPanel()
{
    // Covers every child, including those that never had a style set, for which this changes
    // nothing.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

// The octave number given to MIDI note 60. With 5, note 0 is C0; with 4 it is C-1; with 3 it is
// C-2, which is also the fallback after the switch.
int QmPelo2_StepRecPanel::middleCOctave()
{
    switch (QmNoteNames::groupOf (QmHostType::current()))
    {
        case QmNoteNames::HostGroup::minusZero: return 5;
        case QmNoteNames::HostGroup::minusOne:  return 4;
        case QmNoteNames::HostGroup::minusTwo:  break;
    }

    return 3;
}

// Steps count from 0, so the button labelled 5 stores 4. A click moves the group on, and the
// button going off calls this as well. Without the check it could overwrite the new step with its
// own.
void QmPelo2_StepRecPanel::stepButtonClicked (int step)
{
    // Only a button switched on picks the step; the radio group's switching off says nothing.
    if (! stepButtons[(size_t) step].getToggleState())
        return;

    // With no editor above the panel, the step is not stored.
    if (auto* editor = QmMidiLearnMenu::findEditor (*this))
        editor->getPluginProcessor().stepInputPosition.store (step);
}

void QmPelo2_StepRecPanel::paint (juce::Graphics& g)
{
    g.fillAll (ground);
}

void QmPelo2_StepRecPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int cw = juce::jmax (0, W - 2), ch = juce::jmax (0, H - 2);

    // The keyboard band at the bottom, with the scope line under the keys.
    const int T = (int) (0.45 * ch);
    const int K = (int) (0.3 * T);
    const int bandTop = 1 + ch - T;
    const int k2 = (int) (0.2 * K);
    scopeLabel.setBounds (2, bandTop + T - K + k2, juce::jmax (0, cw - 2), juce::jmax (0, K - 2 * k2));

    // About 1/36 of the width left after a 15 percent margin on each side, cut to whole pixels and
    // never below 1. With cw = 1000 that is 700 / 36, so kw = 19 and the keyboard is 685 wide. The
    // 36 stands for the white keys and has to change together with lowestKey and highestKey.
    const int kw = juce::jmax (1, (int) (0.02777777 * (cw - 2 * (int) (0.15 * cw))));
    const int kbWidth = 36 * kw + 1;
    keyboard.setKeyWidth ((float) kw);
    keyboard.setBounds (W / 2 - kbWidth / 2, bandTop, kbWidth, juce::jmax (0, T - K));

    // This size also sets the text column's spacing and heights. It stops growing at 60, which is
    // reached at a panel height of 500.
    const int b = juce::jlimit (4, 60, (int) (0.12 * H));
    closeButton.setBounds (W - (int) (1.6 * b), (int) (0.05 * H), b, b);

    const int bw = (int) (0.062 * kbWidth);
    const int bh = juce::jmax (0, (int) (0.9 * (ch - T)) - 2);
    // Centres the row over the keyboard; the 30 is fifteen gaps of 2 pixels. With kbWidth = 685,
    // bw is 42 and the row is 702 wide, so the offset is negative and the row sticks out a little
    // on both sides.
    int x = keyboard.getX() + (int) ((kbWidth - 16 * bw - 30) * 0.5);

    for (auto& button : stepButtons)
    {
        button.setBounds (x, 1, bw, bh);
        x += bw + 2;
    }

    const int lx = (int) (0.8 * b), lw = (int) (0.12 * W);
    int y = (int) (0.05 * H);
    titleLabel.setBounds (lx, y, lw, b);
    y += b + (int) (0.9 * b);
    const int th = (int) (1.5 * b);
    hintLabel.setBounds (lx, y, lw, th);
    y += th + (int) (0.55 * th);
    const int h1 = (int) (0.5 * th);
    firstStepLabel.setBounds (lx, y, lw, h1);
    y += h1 + (int) (0.7 * h1);
    secondStepLabel.setBounds (lx, y, lw, h1);
}
