/*
 * Checks work that the processor puts off to timers, by playing MIDI into it and then firing the
 * timer by hand. A test sends a note or controller through one processBlock call, calls
 * timerCallback with the id of the timer that handles it, and reads the resulting parameters back.
 * The order matters: the block only leaves work behind, and the parameters change when the
 * callback runs. Nothing waits for real time, so delays are checked through the timers' intervals
 * instead.
 */
#include <gtest/gtest.h>

#include "TempHome.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

namespace
{
namespace ix = QmParamIndex;
using Proc = Qmpelorin2AudioProcessor;

// Shared by prepareToPlay and the buffers of runBlock, so a block is never longer than the size
// prepared for.
constexpr int blockSize = 256;

// Gives the value in the parameter's own units, such as -12 for a transpose, not normalised to
// 0..1.
float valueAt (Proc& p, int i)
{
    float v = 0.0f;
    p.getValueFromValueTree (v, i);
    return v;
}

// The deferred work is driven by calling each timer's callback, as the message thread would
// when it fires; the poll timer, which would run the drains on its own, stays stopped.
class ProcessorTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        proc.stopTimer (Proc::pollTimer);
        proc.stopTimer (Proc::displayTimer);
        proc.prepareToPlay (48000.0, blockSize);
    }

    // Copies the input because processBlock takes a MIDI buffer it may change, while callers pass
    // a const one.
    void runBlock (const juce::MidiBuffer& in)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi (in);
        proc.processBlock (audio, midi);
    }

    void sendNote (int note)
    {
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (1, note, 0.7f), 0);
        runBlock (in);
    }

    void sendController (int cc, int value)
    {
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
        runBlock (in);
    }

    // Setting a parameter starts presetTweakedTimer, so it is stopped here to leave nothing
    // pending from a test's own set-up edits.
    void settleAfterEdit()
    {
        proc.setNewTransaction();
        proc.stopTimer (Proc::presetTweakedTimer);
    }

    // Declared before proc, so it is constructed first and destroyed last, and spans the
    // processor's whole life.
    qmtest::TempHome home;
    Proc proc;
};
} // namespace

TEST_F (ProcessorTimerTest, oneShotTimersRunWithTheirDelays)
{
    // JUCE reports an interval of 0 for a timer that is not running, so each interval check also
    // proves that the timer was started.
    EXPECT_EQ (proc.getTimerInterval (Proc::rackOrderTimer), 1000) << "rack order handed over after construction";
    EXPECT_EQ (proc.getTimerInterval (Proc::startupEndTimer), 3000);

    proc.setValueToValueTree (ix::seq_clock, 2.0f);
    EXPECT_EQ (proc.getTimerInterval (Proc::undoButtonsTimer), 100);
    EXPECT_EQ (proc.getTimerInterval (Proc::presetTweakedTimer), 300);

    proc.startMidiLearn ("seq_gate");
    EXPECT_EQ (proc.getTimerInterval (Proc::learnTimeoutTimer), 10000);

    // The new order restarts the timer at 10 ms in place of 1000, but midiFxOrderValue is checked
    // only after the callback, which also stops the timer.
    proc.midiFxTree.setProperty ("midifx_order", "MIDIFX:70", nullptr);
    EXPECT_EQ (proc.getTimerInterval (Proc::rackOrderTimer), 10);
    proc.timerCallback (Proc::rackOrderTimer);
    EXPECT_EQ (proc.midiFxOrderValue.toString(), "MIDIFX:70");
    EXPECT_FALSE (proc.isTimerRunning (Proc::rackOrderTimer));

    // A host restore that held no state still ends the start-up phase, sooner.
    proc.setStateInformation (nullptr, 0);
    EXPECT_EQ (proc.getTimerInterval (Proc::startupEndTimer), 500);
    EXPECT_TRUE (proc.startupLoadFlag.load());
    proc.timerCallback (Proc::startupEndTimer);
    EXPECT_FALSE (proc.startupLoadFlag.load());
}

TEST_F (ProcessorTimerTest, transposeKeysSetTheTransposeWhenTheTriggerDrainRuns)
{
    proc.setValueToValueTree (proc.paramProfile.getParamIndexFromString ("fx_tp_midictrl"), 1.0f);
    proc.midiMapTree.setProperty ("midimap_tp", 60, nullptr);
    proc.midiMapChanged();

    struct Case { int note; float transpose; };
    // With the range starting at key 60, the transpose is note - 60 - 12: key 60 gives -12, 72
    // gives 0 and 84 gives 12.
    for (const auto c : { Case { 72, 0.0f }, Case { 60, -12.0f }, Case { 84, 12.0f }, Case { 61, -11.0f } })
    {
        sendNote (c.note);
        proc.timerCallback (Proc::triggerDrainTimer);
        EXPECT_EQ (valueAt (proc, ix::fx_tp), c.transpose) << "note " << c.note;
    }
}

TEST_F (ProcessorTimerTest, aSnapshotKeyRecallsItsSnapshotIntoTheParameters)
{
    proc.setValueToValueTree (proc.paramProfile.getParamIndexFromString ("snapshot_snapmidi"), 1.0f);
    proc.setValueToValueTree (ix::snapshot_snap, 4.0f);
    // These edits belong to snapshot 4, selected just before. Going back to snapshot 0 must show a
    // pitch of 0, or the recall below would prove nothing.
    proc.setValueToValueTree (ix::seq_dir, 3.0f);
    proc.setValueToValueTree (ix::seq_pitch1, 7.0f);
    proc.setValueToValueTree (ix::snapshot_snap, 0.0f);
    settleAfterEdit();
    ASSERT_EQ (valueAt (proc, ix::seq_pitch1), 0.0f);

    // The range starts at key 36 until it is remapped, so key 40 selects snapshot 4.
    sendNote (36 + 4);
    EXPECT_EQ (valueAt (proc, ix::snapshot_snap), 0.0f) << "nothing before the drain";
    proc.timerCallback (Proc::triggerDrainTimer);

    EXPECT_EQ (proc.currentSnapshotIndex.load(), 4);
    EXPECT_EQ (valueAt (proc, ix::snapshot_snap), 4.0f);
    EXPECT_EQ (valueAt (proc, ix::seq_dir), 3.0f);
    EXPECT_EQ (valueAt (proc, ix::seq_pitch1), 7.0f);

    // The top key of the range selects the last snapshot.
    proc.midiMapTree.setProperty ("midimap_snap", 30, nullptr);
    proc.midiMapChanged();
    // Key 41 is 11 above the new start of 30. Counted from the old start of 36 it would give 5, so
    // this also shows that the new map is in use.
    sendNote (30 + 11);
    proc.timerCallback (Proc::triggerDrainTimer);
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 11);
}

TEST_F (ProcessorTimerTest, stepInputWritesTheGridOfEachGridModeAndWraps)
{
    // The checks add 15 to these indices, so each grid's 16 pitches, and its 16 octaves, must be
    // consecutive parameters.
    struct Case { int mode; int firstPitch; int firstOctave; };
    const Case cases[] = {
        { 0, ix::seq_pitch1, ix::seq_oct1 },
        { 2, ix::m5816_pitch1, ix::m5816_oct1 },
        { 3, ix::step16_pitch1, ix::step16_oct1 },
    };

    proc.setStepInputOn (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        proc.setValueToValueTree (ix::seq_mode, (float) c.mode);
        // Set again for each mode, since a pass leaves the position at 1.
        proc.stepInputPosition = 15;

        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (1, 50, 0.5f), 0);
        // Both notes share a block, so one drain must write them in order: note 50 to index 15,
        // then note 96 to index 0. Note 96 is expected as pitch 12 with octave 2, not as pitch 0.
        in.addEvent (juce::MidiMessage::noteOn (1, 96, 0.5f), 1);
        runBlock (in);
        proc.timerCallback (Proc::stepInputDrainTimer);

        EXPECT_EQ (valueAt (proc, c.firstPitch + 15), 2.0f);
        EXPECT_EQ (valueAt (proc, c.firstOctave + 15), 0.0f);
        EXPECT_EQ (valueAt (proc, c.firstPitch), 12.0f) << "after the last step the first";
        EXPECT_EQ (valueAt (proc, c.firstOctave), 2.0f);
        EXPECT_EQ (proc.stepInputPosition.load(), 1);
    }
}

TEST_F (ProcessorTimerTest, midiLearnGivesUpAfterTenSecondsWithoutAController)
{
    proc.ccParamMap[7] = "seq_shuffle";
    proc.publishCcParamMap (proc.paramProfile);

    proc.startMidiLearn ("seq_gate");
    ASSERT_TRUE (proc.midiLearnArmed.load());
    proc.timerCallback (Proc::learnTimeoutTimer);
    EXPECT_FALSE (proc.midiLearnArmed.load());

    // The next controller is no longer learned: it drives what it was mapped to.
    sendController (7, 127);
    proc.timerCallback (Proc::ccDrainTimer);
    EXPECT_EQ (proc.ccParamMap[7], "seq_shuffle");
    EXPECT_EQ (valueAt (proc, ix::seq_shuffle), 1.0f);
    EXPECT_EQ (valueAt (proc, ix::seq_gate), 0.5f);
    // The map did not change, so no save of the settings may be pending.
    EXPECT_FALSE (proc.isTimerRunning (Proc::settingsSaveTimer));

    // Armed again, the first controller within the time is learned and stops the time-out.
    proc.startMidiLearn ("seq_gate");
    sendController (9, 5);
    // Learning completes in the poll timer's callback, not in the controller drain used above.
    proc.timerCallback (Proc::pollTimer);
    EXPECT_EQ (proc.ccParamMap[9], "seq_gate");
    EXPECT_FALSE (proc.isTimerRunning (Proc::learnTimeoutTimer));
    // Had the controller's value of 5 out of 127 been applied, the gate would have left 0.5.
    EXPECT_EQ (valueAt (proc, ix::seq_gate), 0.5f) << "the learned controller changes nothing itself";
}
