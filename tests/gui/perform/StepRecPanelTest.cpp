/*
 * Tests the step-record panel in two settings: in a full editor, where incoming notes are written
 * to steps and the highlighted step moves on, and by itself on a MidiKeyboardState, where layout,
 * key hits and key names are measured. In the editor, control runs from the StepRec button to the
 * processor, through an audio block to the message thread's poll, and back to the step buttons, so
 * that test waits for results instead of expecting them at once. Step buttons count from 0 and
 * step parameters from 1.
 */
#include "tests/gui/seq/SeqFrameRig.h"

#include "MouseEvents.h"
#include "gui/base/QmHostType.h"
#include "gui/editor/QmPelorin2_MenuPanel.h"
#include "gui/perform/QmPelo2_StepRecPanel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;

// Incoming note-ons in one block, as a MIDI keyboard sends them.
void playNotes (Qmpelorin2AudioProcessor& p, std::initializer_list<int> notes)
{
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    int sample = 0;

    // The notes sit at samples 10, 20, 30 and so on, which keeps their order within the block.
    for (int n : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), sample += 10);

    p.processBlock (audio, midi);
    qmtest::pumpMessages (100);
}

// Gives the index of the first lit button, or -1 when none is lit.
int selectedStep (QmPelo2_StepRecPanel& panel)
{
    for (int i = 0; i < QmPelo2_StepRecPanel::numSteps; ++i)
        if (panel.getStepButton (i).getToggleState())
            return i;

    return -1;
}
} // namespace

TEST (StepRecPanel, notesPlayedInAcidFillTheChosenStepsAndTheSelectionFollows)
{
    EditorRig rig;
    rig.open();
    qmtest::click (rig.menuBar().stepRecButton);
    auto& panel = rig.mainPanel().getStepRecPanel();
    ASSERT_TRUE (rig.processor.isStepInputOn());

    // Starting on the last step makes the three notes wrap round: they fill steps 16, 1 and 2, and
    // the selection ends on index 2, which is step 3.
    qmtest::click (panel.getStepButton (15));
    EXPECT_EQ (rig.processor.stepInputPosition.load(), 15);

    playNotes (rig.processor, { 60, 61, 84 });
    // The notes reach the steps through the message thread's poll, later on a loaded machine.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&]
    {
        // Waits for the moved selection and for the octave of the last note, since the two need
        // not appear together.
        return selectedStep (panel) == 2 && qmtest::plainValue (rig.processor, "seq_oct2") == 2.0f;
    }));

    struct Expected
    {
        int step;
        float pitch, octave;
    };

    // All three fit 48 + 12 * octave + pitch: 60 is 48 + 12 + 0, and 84 is 48 + 24 + 12. The high
    // C is thus stored as pitch 12 and not as pitch 0 an octave up.
    for (const auto& e : { Expected { 16, 0, 1 }, Expected { 1, 1, 1 }, Expected { 2, 12, 2 } })
    {
        EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_pitch" + juce::String (e.step)), e.pitch) << e.step;
        EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_oct" + juce::String (e.step)), e.octave) << e.step;
    }

    EXPECT_EQ (selectedStep (panel), 2);

    // "Dark" takes no step input: nothing is written and the selection stays.
    qmtest::hostSet (rig.processor, "seq_mode", 1.0f);
    qmtest::pumpMessages (50);
    playNotes (rig.processor, { 50 });
    // Index 2 was chosen, so step 3 is where the note would have gone.
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_pitch3"), 0.0f);
    EXPECT_EQ (rig.processor.stepInputPosition.load(), 2);
    EXPECT_EQ (selectedStep (panel), 2);

    // Close ends step input and switches StepRec off.
    qmtest::click (panel.getCloseButton());
    EXPECT_FALSE (rig.menuBar().stepRecButton.getToggleState());
    EXPECT_FALSE (rig.processor.isStepInputOn());
    EXPECT_EQ (panel.getParentComponent(), nullptr);
}

TEST (StepRecPanel, layoutAtTheExtremesOfItsHeight)
{
    juce::MidiKeyboardState state;
    QmPelo2_StepRecPanel panel (state);

    struct Case
    {
        int width, height, close;
    };

    // The button is no fixed share of the height: 60 is a tenth of 600, 22 about an eighth of 188,
    // and 4 a fifth of 20.
    for (const auto& c : { Case { 1140, 600, 60 }, Case { 1140, 188, 22 }, Case { 200, 20, 4 } })
    {
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.getCloseButton().getWidth(), c.close) << c.height;
        EXPECT_EQ (panel.getCloseButton().getHeight(), c.close) << c.height;
        // The offset from the right edge is truncated: 1.6 * 22 is 35.2, so the button starts at
        // 1140 - 35 = 1105.
        EXPECT_EQ (panel.getCloseButton().getX(), c.width - (int) (1.6 * c.close));
    }

    // 36 white keys centred, the step row centred over the keyboard.
    panel.setSize (1140, 188);
    auto& keys = panel.getKeyboard();
    // Both casts truncate, and their order matters: 0.15 * 1138 gives 170, which leaves 798, and a
    // 36th of that is 22.17, so keys are 22 wide and the keyboard 36 * 22 + 1 = 793.
    const int kw = (int) (0.02777777 * (1138 - 2 * (int) (0.15 * 1138)));
    EXPECT_EQ ((int) keys.getKeyWidth(), kw);
    EXPECT_EQ (keys.getWidth(), 36 * kw + 1);
    EXPECT_NEAR (keys.getBounds().getCentreX(), 570, 1);
    const auto first = panel.getStepButton (0).getBounds(), last = panel.getStepButton (15).getBounds();
    EXPECT_NEAR ((first.getX() + last.getRight()) / 2, keys.getBounds().getCentreX(), 2);
    // Sixteen equal buttons with gaps of 2 lie 15 strides apart from first to last.
    EXPECT_EQ (last.getX() - first.getX(), 15 * (first.getWidth() + 2));
}

TEST (StepRecPanel, theKeyboardPlaysIntoTheStateAndShowsItsKeysByHost)
{
    juce::MidiKeyboardState state;
    QmPelo2_StepRecPanel panel (state);
    panel.setSize (1140, 188);
    auto& keys = panel.getKeyboard();

    // Middle C (60) is the 22nd white key from note 24.
    const auto c4 = keys.keyBounds (60);
    // White keys are probed near their lower edge, because black keys overlap the upper part.
    EXPECT_EQ (keys.noteAt (c4.getCentre().withY (c4.getBottom() - 2.0f)), 60);
    EXPECT_EQ (keys.noteAt (keys.keyBounds (61).getCentre()), 61);
    EXPECT_EQ (keys.noteAt (keys.keyBounds (84).getCentre()), 84);
    // 84 is the top key: five octaves from 24 make 35 white keys, and this is the 36th. Just past
    // it there is no note.
    EXPECT_EQ (keys.noteAt ({ keys.keyBounds (84).getRight() + 5.0f, 2.0f }), -1);

    keys.mouseDown (qmtest::mouseEvent (keys, juce::ModifierKeys::leftButtonModifier, c4.getCentre().withY (c4.getBottom() - 2.0f)));
    EXPECT_TRUE (state.isNoteOn (1, 60));
    keys.mouseUp (qmtest::mouseEvent (keys, juce::ModifierKeys::noModifiers));
    EXPECT_FALSE (state.isNoteOn (1, 60));

    struct Case
    {
        juce::PluginHostType::HostType host;
        const char* middleC;
    };

    for (const auto& c : { Case { juce::PluginHostType::UnknownHost, "C3" }, Case { juce::PluginHostType::Reaper, "C4" },
                           Case { juce::PluginHostType::FruityLoops, "C5" } })
    {
        // Declared before the panel, so the panel is both built and destroyed under the override,
        // which ends with each pass.
        QmHostType::ScopedOverride host (c.host);
        QmPelo2_StepRecPanel byHost (state);
        EXPECT_EQ (byHost.getKeyboard().keyLabel (60), c.middleC);
    }
}
