/*
 * Checks what is heard rather than what is shown: each test works a control of the frame, lets the
 * processor settle, renders up to a bar and inspects the note-ons. Expected notes come from a
 * second rig driven by the host, from tempo arithmetic, or from a pattern written into the steps.
 * Settling comes after the last change and before rendering, so that the rendered notes belong to
 * the new setting.
 */
#include "tests/plugin/PlayingHost.h"
#include "SeqFrameRig.h"

#include "MouseEvents.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

// What the frame's controls do to the notes the processor plays (120 BPM, 48 kHz).
namespace
{
using qmtest::EditorRig;
using qmtest::hostSet;
using qmtest::renderNoteOns;

// Four beats at 120 BPM last 2 seconds, and 2 x 48000 is 96000 samples.
constexpr juce::int64 barSamples = 96000;

std::vector<juce::MidiMessage> noteOnsOf (Qmpelorin2AudioProcessor& p, juce::int64 length)
{
    std::vector<juce::MidiMessage> notes;

    for (const auto& e : qmtest::renderProcessor (p, length, 512))
        if (e.message.isNoteOn())
            notes.push_back (e.message);

    return notes;
}

TEST (SeqFrameThroughProcessor, aModeClickPlaysAsTheHostsModeAndIsOneUndoStep)
{
    EditorRig clicked;
    clicked.open();
    qmtest::click (clicked.frame().getModeButton().getChoice (1));
    qmtest::pumpMessages (200);
    qmtest::settle (clicked.processor);

    // The reference: a second processor gets the same mode straight from the host, with the same
    // waits. Sample positions, notes and velocities must then match one by one, so any side effect
    // of the click on the playing would show.
    EditorRig direct;
    direct.open();
    hostSet (direct.processor, "seq_mode", 1.0f);
    qmtest::pumpMessages (200);
    qmtest::settle (direct.processor);

    const auto a = renderNoteOns (clicked.processor, barSamples);
    const auto b = renderNoteOns (direct.processor, barSamples);
    ASSERT_FALSE (a.empty());
    ASSERT_EQ (a.size(), b.size());

    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].sample, b[i].sample);
        EXPECT_EQ (a[i].note, b[i].note);
        EXPECT_EQ (a[i].velocity, b[i].velocity);
    }

    // The click's write is one undo step; undo brings "Acid" back on the selector.
    clicked.processor.setNewTransaction();
    ASSERT_TRUE (clicked.processor.undoManager.canUndo());
    clicked.processor.undo();
    qmtest::pumpMessages (50);
    EXPECT_EQ (qmtest::plainValue (clicked.processor, "seq_mode"), 0.0f);
    EXPECT_TRUE (clicked.frame().getModeButton().getChoice (0).getToggleState());
    EXPECT_EQ (clicked.frame().getCurSeqMode(), 0);
}

TEST (SeqFrameThroughProcessor, theClockKnobsEighthsAndTheChosenChannel)
{
    EditorRig rig;
    rig.open();
    auto& clock = rig.frame().getClockPanel();
    clock.clockKnob.setValue (6.0, juce::sendNotificationSync);
    ASSERT_EQ (clock.clockKnob.getTextFromValue (clock.clockKnob.getValue()), "1/8");
    clock.channelBox.setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_EQ (clock.channelBox.getText(), "CH 3");
    qmtest::settle (rig.processor);

    const auto notes = noteOnsOf (rig.processor, barSamples);
    ASSERT_GE (notes.size(), 4u);

    // MidiMessage counts channels from 1, so item index 2, "CH 3", has to come out as channel 3.
    for (const auto& n : notes)
        EXPECT_EQ (n.getChannel(), 3);

    // A bar of eighths: eight steps, 12000 samples apart.
    auto timed = renderNoteOns (rig.processor, barSamples);
    // Notes at or past the bar line belong to the next bar and are dropped before counting. An
    // eighth at 120 BPM lasts 0.25 seconds, or 12000 samples, so 96000 / 12000 leaves exactly 8.
    timed.erase (std::remove_if (timed.begin(), timed.end(), [] (auto& n) { return n.sample >= barSamples; }),
                 timed.end());
    ASSERT_EQ (timed.size(), 8u);

    for (size_t i = 1; i < timed.size(); ++i)
        EXPECT_NEAR ((double) (timed[i].sample - timed[i - 1].sample), 12000.0, 1.0) << i;
}

TEST (SeqFrameThroughProcessor, aTypedResetRepeatsTheFirstSteps)
{
    EditorRig rig;
    rig.open();

    for (int step = 1; step <= 16; ++step)
    {
        // Steps 1 to 4 get the pitches 1 to 4 and the other twelve get 10. Without the reset the
        // fifth note would come from step 5 with pitch 10 and would not match the first, so the
        // comparison four notes back fails unless the count took effect.
        hostSet (rig.processor, "seq_pitch" + juce::String (step), (float) (step <= 4 ? step : 10));
        hostSet (rig.processor, "seq_on" + juce::String (step), 1.0f);
        hostSet (rig.processor, "seq_acc" + juce::String (step), 0.0f);
        hostSet (rig.processor, "seq_sld" + juce::String (step), 0.0f);
    }

    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;
    ASSERT_TRUE (knob.applyTypedCount ("4"));
    qmtest::settle (rig.processor);

    const auto notes = renderNoteOns (rig.processor, barSamples);
    ASSERT_GE (notes.size(), 12u);

    for (size_t i = 4; i < notes.size(); ++i)
        EXPECT_EQ (notes[i].note, notes[i - 4].note) << i;

    // Guards the loop above: if the pitches had not been applied and all the notes were equal, the
    // repeat check would pass without proving anything.
    EXPECT_NE (notes[0].note, notes[1].note);
    EXPECT_NE (notes[2].note, notes[3].note);
}

TEST (SeqFrameThroughProcessor, m5816VelocityFromTheStepOrTheGlobalKnob)
{
    for (const int choice : { 1, 0 })
    {
        EditorRig rig;
        hostSet (rig.processor, "seq_mode", 2.0f);
        rig.open();
        hostSet (rig.processor, "m5816_velo1", 1.0f);
        hostSet (rig.processor, "seq_velo", 0.5f);

        auto& selector = rig.frame().getCtrlPanel().getM5816Panel().veloSelector;
        // Clicks only when the wanted choice is not yet the current one, so the test does not
        // depend on which choice the selector starts with.
        if (selector.getCurrentIndex() != choice)
            qmtest::click (selector.getChoice (choice));

        ASSERT_EQ (selector.getChoice (choice).getButtonText(), choice == 1 ? "Step" : "Global");
        qmtest::settle (rig.processor);

        const auto notes = renderNoteOns (rig.processor, barSamples / 4);
        ASSERT_FALSE (notes.empty());
        EXPECT_EQ (notes[0].sample, 0);
        // The first step's own velocity is 1.0, which plays as 127. The global knob at 0.5 gives
        // 0.5 x 127 = 63.5, which plays as 64, so the two sources cannot be mistaken for each
        // other.
        EXPECT_EQ (notes[0].velocity, choice == 1 ? 127 : 64) << "choice " << choice;
    }
}
} // namespace
