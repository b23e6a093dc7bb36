/*
 * Checks how parameter values travel between the parameters, the per-snapshot data units and the
 * engine when a snapshot or mode is selected. A write through setValueToValueTree lands in the
 * unit of the selected snapshot, and selecting another snapshot publishes that one's stored values
 * back into the parameters. A write from a host thread only moves the current index at once;
 * publishing waits for the poll timer. The fixture stops the poll and display timers, so a test
 * decides when that work runs by calling timerCallback itself. Later tests let host writes collide
 * with a pending or running recall and require the host's value to win.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "PlayingHost.h"
#include "TempHome.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <thread>

namespace
{
namespace ix = QmParamIndex;
using Proc = Qmpelorin2AudioProcessor;

float valueAt (Proc& p, int i)
{
    float v = 0.0f;
    p.getValueFromValueTree (v, i);
    return v;
}

int indexOf (Proc& p, const juce::String& id)
{
    return p.paramProfile.getParamIndexFromString (id);
}

// The lookup is dereferenced unchecked, so the index must belong to an existing parameter.
juce::RangedAudioParameter& param (Proc& p, int i) { return *p.valueTreeState.getParameter (p.getParamIdAt (i)); }

// A change made the way host automation makes it: on the parameter, on another thread.
void setFromHostThread (Proc& p, int i, float plain)
{
    // The parameter takes a normalised value, hence the conversion. Joining at once means the
    // write and its listeners are finished when the caller goes on.
    std::thread host ([&] { param (p, i).setValueNotifyingHost (param (p, i).convertTo0to1 (plain)); });
    host.join();
}

// A value inside parameter i's range that differs from its default.
float otherValue (Proc& p, int i)
{
    const auto range = p.paramProfile.getValRange (i);
    const float def = p.paramProfile.getDefVal (i);
    // With a range of 0 to 12 in whole steps, 60 percent is 7.2 and snaps to 7; if 7 were the
    // default, 12 would be returned instead.
    const float v = range.snapToLegalValue (range.start + 0.6f * (range.end - range.start));
    return v != def ? v : range.end;
}

class ProcessorSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With these two stopped, a recall or display update cannot slip in between two checks of
        // a test.
        proc.stopTimer (Proc::pollTimer);
        proc.stopTimer (Proc::displayTimer);
    }

    // Called on the test's own thread, this recalls immediately, with no timer callback needed.
    void select (int snapshot) { proc.setValueToValueTree (ix::snapshot_snap, (float) snapshot); }

    // Declared before the processor so that it exists while the processor is constructed and
    // outlives its destruction.
    qmtest::TempHome home;
    Proc proc;
};
} // namespace

TEST_F (ProcessorSnapshotTest, everyModesStepValuesComeBackWithTheirSnapshot)
{
    for (int mode = 0; mode < Proc::numModes; ++mode)
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        proc.setValueToValueTree (ix::seq_mode, (float) mode);
        select (2);

        // Every recalled position of the mode, plus one shared control with its slots.
        const auto& ids = proc.getModeData (mode).paramIds;
        std::vector<std::pair<int, float>> set;
        for (int p = 0; p < ids.size(); ++p)
        {
            float stored = 0.0f;
            // Positions for which the mode stores no value are not recalled, so they are left out
            // of the comparison.
            if (! proc.getModeData (mode).getStoredValue (p, 2, stored))
                continue;
            const int i = indexOf (proc, ids[p]);
            set.push_back ({ i, otherValue (proc, i) });
        }
        // Five neighbouring indices: the control's value followed by its modulation slots.
        for (int i = ix::seq_velo; i < ix::seq_velo + 5; ++i)
            set.push_back ({ i, otherValue (proc, i) });

        for (const auto& [i, v] : set)
            proc.setValueToValueTree (i, v);

        // Snapshot 0 was never written, so it has to show defaults; this proves that the values
        // went into snapshot 2 alone.
        select (0);
        for (const auto& [i, v] : set)
            ASSERT_FLOAT_EQ (valueAt (proc, i), proc.paramProfile.getDefVal (i)) << proc.getParamIdAt (i);

        select (2);
        for (const auto& [i, v] : set)
            ASSERT_FLOAT_EQ (valueAt (proc, i), v) << proc.getParamIdAt (i);

        // The next mode is then selected with snapshot 0 current, as in the first round.
        select (0);
    }
}

TEST_F (ProcessorSnapshotTest, hostAutomationRecallsThroughThePollTimer)
{
    proc.setValueToValueTree (ix::seq_mode, 2.0f);
    select (2);
    proc.setValueToValueTree (ix::m5816_pitch1 + 3, 7.0f);
    proc.setValueToValueTree (ix::seq_dir, 4.0f);

    setFromHostThread (proc, ix::snapshot_snap, 0.0f);
    // The index moves inside the host's call, while the parameters keep the old snapshot's values
    // until the timer runs.
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 0);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::m5816_pitch1 + 3), 7.0f) << "nothing published off the message thread";
    proc.timerCallback (Proc::pollTimer);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::m5816_pitch1 + 3), 0.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 0.0f);

    setFromHostThread (proc, ix::snapshot_snap, 2.0f);
    proc.timerCallback (Proc::pollTimer);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::m5816_pitch1 + 3), 7.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 4.0f);
    // Publishing writes parameters, and those writes must not be routed back as edits. Snapshot 0
    // still holds 0 here although the parameter has shown 7 twice.
    EXPECT_EQ (proc.m5816SeqData.getUnit (0).pitch[3].load(), 0.0f) << "the recall stored nothing into snapshot 0";
}

TEST_F (ProcessorSnapshotTest, recallLeavesLocksEuclidProbabilityAndPitchShift)
{
    proc.setValueToValueTree (ix::seq_mode, 5.0f);
    const int prob = indexOf (proc, "euclid_trk2_prob");
    const int lock = indexOf (proc, "seq_lock3");
    proc.setValueToValueTree (prob, 0.25f);
    proc.setValueToValueTree (lock, 1.0f);

    // Snapshot 4 was never edited, so a recall that included these two would replace 0.25 and 1
    // with its own values.
    select (4);
    EXPECT_FLOAT_EQ (valueAt (proc, prob), 0.25f);
    EXPECT_FLOAT_EQ (valueAt (proc, lock), 1.0f);
}

TEST_F (ProcessorSnapshotTest, pitchShiftIsOneValueForAllSnapshots)
{
    select (3);
    proc.setValueToValueTree (ix::seq_pshift, 7.0f);
    proc.setValueToValueTree (ix::seq_pshift + 1, 2.0f);      // source 1
    proc.setValueToValueTree (ix::seq_pshift + 3, 0.5f);      // depth 1

    // Only snapshot 3 was selected during the writes, yet all units must hold the value, the
    // source and the depth.
    for (int s = 0; s < Proc::numSnapshots; ++s)
    {
        const auto& shift = proc.seqCtrlData.getUnit (s).pitchShift;
        EXPECT_FLOAT_EQ (shift.value.load(), 7.0f) << "snapshot " << s;
        EXPECT_EQ (shift.modSrc1.load(), 2);
        EXPECT_TRUE (shift.modActive.load());
    }

    select (8);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_pshift), 7.0f);
    EXPECT_FLOAT_EQ (proc.seqCtrlData.getUnit (8).pitchShift.value.load(), 7.0f) << "knob and engine agree";

    // A loaded snapshot tree may carry one pitch shift per unit; the parameter decides.
    juce::ValueTree tree ("SeqCtrl_Snapshot");
    // Tree names count from one, so "snap6" belongs to unit 5.
    juce::ValueTree unit5 ("snap6");
    // Starting from the unit's present state leaves the pitch shift as the only difference that
    // the load brings in.
    proc.seqCtrlData.getUnit (5).getStateForVt (unit5);
    unit5.setProperty ("seq_pshift", -9.0, nullptr);
    tree.appendChild (unit5, nullptr);
    proc.seqCtrlData.loadSnapshotStateFromVt (tree);
    // The load has to make unit 5 differ first; otherwise the check after the next call would pass
    // without that call doing anything.
    ASSERT_FLOAT_EQ (proc.seqCtrlData.getUnit (5).pitchShift.value.load(), -9.0f);

    // Takes the parameter's 7 and writes it over the -9 in unit 5, along with the modulation
    // settings.
    proc.applyPitchShiftToAllSnapshots();
    for (int s = 0; s < Proc::numSnapshots; ++s)
    {
        EXPECT_FLOAT_EQ (proc.seqCtrlData.getUnit (s).pitchShift.value.load(), 7.0f) << "snapshot " << s;
        EXPECT_FLOAT_EQ (proc.seqCtrlData.getUnit (s).pitchShift.modDep1.load(), 0.5f);
    }
}

TEST_F (ProcessorSnapshotTest, copyTakesDataAndModulationFlagsAndRepublishesOnlyTheSelectedSnapshot)
{
    proc.setValueToValueTree (ix::seq_mode, 1.0f);
    select (2);
    proc.setValueToValueTree (ix::darkseq_dir1 + 1, 3.0f);     // source 1
    proc.setValueToValueTree (ix::darkseq_dir1 + 3, 0.5f);     // depth 1
    proc.setValueToValueTree (ix::darkseq_pitch1 + 2, 0.75f);
    proc.setValueToValueTree (indexOf (proc, "darkseq_pitch3_modsrc1"), 5.0f);
    proc.setValueToValueTree (indexOf (proc, "darkseq_pitch3_moddep1"), -0.25f);
    proc.setValueToValueTree (ix::darkseq_buttona1 + 6, 2.0f);
    // The target is selected before the copy, so the parameters show snapshot 5 when its data is
    // replaced.
    select (5);

    proc.processCopyAndPasteSnapshot (2, 5);

    const auto& ctrl = proc.seqCtrlData.getUnit (5);
    // The expected flag is true for one control only: the address comparison picks out darkDir1,
    // the one given a source and a depth above.
    for (int c = 0; c < SeqCtrlDataUnit::numControls; ++c)
        EXPECT_EQ (ctrl.getControl (c).modActive.load(), &ctrl.getControl (c) == &ctrl.darkDir1) << "control " << c;
    EXPECT_EQ (ctrl.darkDir1.modSrc1.load(), 3);

    const auto& dark = proc.darkSeqData.getUnit (5);
    EXPECT_FLOAT_EQ (dark.pitch[2].load(), 0.75f);
    EXPECT_TRUE (dark.pitchModActive[2].load());
    EXPECT_EQ (dark.buttonA[6].load(), 2);

    // The copy landed on the selected snapshot: the parameters show it at once.
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1 + 2), 0.75f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_dir1 + 3), 0.5f);
    // Leaving and returning reads the values from the stored unit, which shows that the copy
    // changed more than the parameters on display.
    select (0);
    select (5);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1 + 2), 0.75f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_dir1 + 3), 0.5f);

    // A copy onto a snapshot that is not selected leaves the parameters alone.
    proc.processCopyAndPasteSnapshot (0, 7);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1 + 2), 0.75f);

    // Out-of-range indices copy nothing.
    proc.processCopyAndPasteSnapshot (2, 12);
    proc.processCopyAndPasteSnapshot (-1, 3);
    EXPECT_FLOAT_EQ (proc.darkSeqData.getUnit (3).pitch[2].load(), 0.0f);
}

TEST_F (ProcessorSnapshotTest, euclidCopyOntoItselfRebuildsThePatterns)
{
    proc.setValueToValueTree (ix::seq_mode, 5.0f);
    // Taking a rebuild request also clears it, so requests left over from the mode change cannot
    // satisfy the check below.
    for (int t = 0; t < 4; ++t)
        proc.euclidSeqData.takePatternRebuild (t);

    // Source and target are equal, so no data changes, but each of the four tracks must still ask
    // for a rebuild.
    proc.processCopyAndPasteSnapshot (3, 3);
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (proc.euclidSeqData.takePatternRebuild (t));

    // In another mode the Euclid units and flags stay as they are.
    proc.setValueToValueTree (ix::seq_mode, 0.0f);
    // The checks above took all four requests, so a request found now could only come from this
    // copy.
    proc.processCopyAndPasteSnapshot (3, 3);
    EXPECT_FALSE (proc.euclidSeqData.takePatternRebuild (0));
}

TEST_F (ProcessorSnapshotTest, routingDuringAStateLoadSkipsAcidAndPublishesNothing)
{
    // Stopped beforehand, so finding either one running later would mean that a write during the
    // load had started it.
    proc.stopTimer (Proc::undoButtonsTimer);
    proc.stopTimer (Proc::presetTweakedTimer);
    // The load is tied to a thread as well as a flag; using this thread's id makes the writes
    // below count as part of it.
    proc.stateLoadingThread = juce::Thread::getCurrentThreadId();
    proc.stateLoadingFlag = true;

    proc.setValueToValueTree (ix::seq_pitch1, 5.0f);
    proc.setValueToValueTree (ix::darkseq_pitch1, 0.5f);
    proc.setValueToValueTree (ix::seq_dir, 3.0f);
    // The index moves to 6, but the stored values of snapshot 6 are not published over the 3 just
    // written.
    select (6);

    EXPECT_FLOAT_EQ (proc.acidSeqData.getUnit (0).pitch[0].value.load(), 0.0f) << "Acid comes from its tree";
    // Written while snapshot 0 was still current, so it lands in unit 0.
    EXPECT_FLOAT_EQ (proc.darkSeqData.getUnit (0).pitch[0].load(), 0.5f);
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 6);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 3.0f) << "no publishing while loading";
    EXPECT_FALSE (proc.isTimerRunning (Proc::undoButtonsTimer));
    EXPECT_FALSE (proc.isTimerRunning (Proc::presetTweakedTimer));

    proc.stateLoadingFlag = false;
    // With the flag down, Acid writes are routed again. The value goes to unit 6 because the
    // selection made during the load stays in force.
    proc.setValueToValueTree (ix::seq_pitch1, 4.0f);
    EXPECT_FLOAT_EQ (proc.acidSeqData.getUnit (6).pitch[0].value.load(), 4.0f);
    EXPECT_TRUE (proc.isTimerRunning (Proc::undoButtonsTimer));
}

TEST_F (ProcessorSnapshotTest, everyParameterReachesTheObjectThatOwnsIt)
{
    // A sample of each owner, in routing order.
    struct Case { const char* id; float value; std::function<float (Proc&)> stored; };
    // Each case pairs a parameter with a reader for the object that should hold it. Numbers in
    // identifiers count from one and containers from zero, so "mod2_lfo_rate" is read from
    // lfoData[1].
    const Case cases[] = {
        { "seq_clock",            3.0f,  [] (Proc& p) { return (float) p.seqCtrlData.clock.load(); } },
        { "hexa_trigprob",        0.3f,  [] (Proc& p) { return p.hexaSeqData.getUnit (0).trigProb.value.load(); } },
        { "mod2_lfo_rate",        0.7f,  [] (Proc& p) { return p.lfoData[1].rate.load(); } },
        { "mod4_sah_smth",        0.4f,  [] (Proc& p) { return p.sahData[3].smooth.load(); } },
        { "mod_macro3",           0.9f,  [] (Proc& p) { return p.macroData.getValue (2); } },
        { "snapshot_chainer_size", 7.0f, [] (Proc& p) { return (float) p.snapChainerData.size.load(); } },
        { "miditrig_mode",        2.0f,  [] (Proc& p) { return (float) p.midiTrigData.mode.load(); } },
        { "fx_tp",                5.0f,  [] (Proc& p) { return p.transpData.transpose.load(); } },
        { "fx_scale2_root",       4.0f,  [] (Proc& p) { return (float) p.scale2Data.root.load(); } },
        { "record_leng",          8.0f,  [] (Proc& p) { return (float) p.recData.recordLength.load(); } },
    };

    for (const auto& c : cases)
    {
        const int i = indexOf (proc, c.id);
        ASSERT_GE (i, 0) << c.id;
        proc.setValueToValueTree (i, c.value);
        EXPECT_FLOAT_EQ (c.stored (proc), c.value) << c.id;
    }
}

TEST_F (ProcessorSnapshotTest, hostAutomationOfTheSnapshotDuringPlaybackNeitherAllocatesNorLocks)
{
    qmtest::PlayingHead head;

    proc.setPlayHead (&head);
    proc.prepareToPlay (48000.0, 512);
    proc.midiThruOn = true;

    // Built before the measured blocks, because creating a string from a literal inside them would
    // itself allocate.
    const juce::String snap ("snapshot_snap");
    // Starts at a failing value, so the test cannot pass if the thread never stores its count.
    std::size_t allocations = 1;
    std::atomic<bool> done { false };

    // The message thread holds the snapshot lock throughout (a recall in progress): the
    // audio side must finish without ever waiting for it.
    const juce::ScopedLock sl (proc.snapshotLock);

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        // Reserves 65536 bytes up front so that added events do not make the buffer grow while
        // allocations are counted.
        midi.ensureSize (1 << 16);

        const auto block = [&] (int b)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (16, 64, 0.5f), 3);
            // Calls the listener directly, as host automation on the audio thread would, and moves
            // through snapshots 0 to 11 with a change in each block.
            proc.parameterChanged (snap, (float) (b % 12));
            proc.processBlock (audio, midi);
            head.samples += 512;
        };

        for (int b = 0; b < 8; ++b)    // warm-up
            block (b);

        // Created on the audio thread after the warm-up, so first-time allocations are left out.
        qmtest::AllocationCounter counter;
        for (int b = 0; b < 200; ++b)
            block (b);
        allocations = counter.count();
        done = true;
    });

    // Waits up to 500 times 10 ms, about five seconds, so a blocked audio thread leads to a
    // failure and not an endless wait.
    for (int wait = 0; wait < 500 && ! done.load(); ++wait)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    // Not a fatal assertion: returning here would destroy a joinable thread, which terminates the
    // program.
    EXPECT_TRUE (done.load()) << "the audio thread waited for the snapshot lock";
    // Lets go of the lock before joining; a thread stuck on it could otherwise never finish.
    const juce::ScopedUnlock unlock (proc.snapshotLock);
    audio.join();

    EXPECT_EQ (allocations, 0u);
    proc.timerCallback (Proc::pollTimer);
    // The last block was number 199, and 199 = 16 * 12 + 7, so snapshot 7 is expected.
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 199 % 12);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::snapshot_snap), 0.0f) << "the listener alone does not move the knob";
    // The play head is local to the test while the processor lives on in the fixture, so its
    // pointer must not remain.
    proc.setPlayHead (nullptr);
}

TEST_F (ProcessorSnapshotTest, displayValuesReachTheEditorsValuesOnlyThroughTheTimer)
{
    qmtest::PlayingHead head;

    proc.setPlayHead (&head);
    proc.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 20; ++b)
    {
        proc.processBlock (audio, midi);
        head.samples += 512;
    }

    // The audio blocks have run, but nothing may write this value before the timer does.
    EXPECT_TRUE (proc.currentStepValue.getValue().isVoid());
    proc.timerCallback (Proc::displayTimer);
    EXPECT_EQ ((int) proc.currentStepValue.getValue(), proc.getMainEngine().getCurrentStepShared().load());
    // A void value converts to 0, so at least 1 shows that a real step number arrived.
    EXPECT_GE ((int) proc.currentStepValue.getValue(), 1);
    proc.setPlayHead (nullptr);
}

//==============================================================================
// A host that loads automation or a preset sets "seq_mode" or "snapshot_snap" and, in the
// same burst, values for the newly selected snapshot; the recall that the change asked for
// runs later on the message thread and must not put the stored values back over them.
namespace
{
using HostValues = std::vector<std::pair<int, float>>;

// All in one go on the host's thread, as a burst of automation arrives.
void burstFromHost (Proc& p, const HostValues& values)
{
    // One thread writes the whole list in order, so a leading mode or snapshot change reaches the
    // processor before the values that belong to it.
    std::thread host ([&]
    {
        for (const auto& [i, v] : values)
            param (p, i).setValueNotifyingHost (param (p, i).convertTo0to1 (v));
    });
    host.join();
}

// What the snapshot unit stores for a parameter that the selected mode or the shared
// controls publish.
float storedValue (Proc& p, int i, int snapshot)
{
    const auto id = p.getParamIdAt (i);

    // Shared controls are searched first because they are kept apart from the data of the modes.
    for (int c = 0; c < SeqCtrlDataUnit::numControls; ++c)
        if (id == SeqCtrlDataUnit::getControlInfo (c).id)
            return p.seqCtrlData.getUnit (snapshot).getControl (c).value.load();

    // Looks only in the current mode, so a step parameter of another mode would fail the check
    // below.
    auto& data = p.getModeData (p.currentSeqMode.load());
    float v = -1.0f;
    EXPECT_TRUE (data.getStoredValue (data.findParam (id), snapshot, v)) << id;
    return v;
}

void expectHostValuesEverywhere (Proc& p, const HostValues& values, int snapshot)
{
    for (const auto& [i, v] : values)
    {
        // The selectors themselves are not part of a snapshot, so only their parameters are
        // compared.
        ASSERT_FLOAT_EQ (valueAt (p, i), v) << p.getParamIdAt (i) << ": the parameter";
        if (i != ix::seq_mode && i != ix::snapshot_snap)
            ASSERT_FLOAT_EQ (storedValue (p, i, snapshot), v) << p.getParamIdAt (i) << ": the stored snapshot";
    }
}

// The pitches of the first notes played after a re-sync, from the start of the transport.
std::vector<int> notesPlayed (Proc& p)
{
    // Running the reset by hand brings an instance that has already played and a fresh one to the
    // same starting point, which makes their notes comparable.
    p.timerCallback (Proc::engineResetTimer);
    std::vector<int> notes;

    // Four beats of 24000 samples, one bar at 120 BPM and 48 kHz, in blocks of 512.
    for (const auto& e : qmtest::renderProcessor (p, 4 * 24000, 512))
        if (e.message.isNoteOn())
            notes.push_back (e.message.getNoteNumber());

    return notes;
}
} // namespace

TEST_F (ProcessorSnapshotTest, hostValuesAfterAModeChangeOutliveItsRecall)
{
    // The fixed seed repeats the same values on each run, so a failing repetition can be
    // reproduced.
    juce::Random random (42);

    for (int rep = 0; rep < 200; ++rep)
    {
        SCOPED_TRACE ("repetition " + std::to_string (rep));
        const int snapshot = rep % Proc::numSnapshots;
        // Back to mode 0 first, so that the host's write of mode 2 is a real change and asks for a
        // recall.
        proc.setValueToValueTree (ix::seq_mode, 0.0f);
        select (snapshot);

        // The mode has to come first: the values after it are then newer than the recall it
        // requests, which is still pending.
        HostValues host { { ix::seq_mode, 2.0f },
                          { ix::seq_dir, (float) random.nextInt (2) },
                          { ix::seq_strt, (float) random.nextInt (16) },
                          { ix::seq_size, (float) random.nextInt (16) } };
        for (int n = 0; n < 16; ++n)
            host.push_back ({ ix::m5816_pitch1 + n, (float) random.nextInt (13) });

        burstFromHost (proc, host);
        proc.timerCallback (Proc::pollTimer);
        expectHostValuesEverywhere (proc, host, snapshot);

        // The notes are those of the same values set by hand in a fresh instance.
        if (rep % 50 == 49)
        {
            Proc reference;
            reference.setValueToValueTree (ix::snapshot_snap, (float) snapshot);
            for (const auto& [i, v] : host)
                reference.setValueToValueTree (i, v);

            const auto played = notesPlayed (proc);
            // Two empty lists would also be equal, so a minimum number of notes is required.
            EXPECT_GE (played.size(), 8u);
            EXPECT_EQ (played, notesPlayed (reference));
        }
    }
}

TEST_F (ProcessorSnapshotTest, hostValuesAfterASnapshotChangeOutliveItsRecall)
{
    juce::Random random (7);
    proc.setValueToValueTree (ix::seq_mode, 0.0f);

    for (int rep = 0; rep < 200; ++rep)
    {
        SCOPED_TRACE ("repetition " + std::to_string (rep));
        // Alternates between two snapshots other than 3, so the host's selection of 3 is a change
        // in each repetition.
        select (rep % 2 == 0 ? 0 : 5);

        HostValues host { { ix::snapshot_snap, 3.0f } };
        for (int n = 0; n < 16; ++n)
            host.push_back ({ ix::seq_pitch1 + n, (float) random.nextInt (13) });

        burstFromHost (proc, host);
        proc.timerCallback (Proc::pollTimer);
        expectHostValuesEverywhere (proc, host, 3);

        if (rep % 100 == 99)
        {
            Proc reference;
            // The first pair selects snapshot 3, so the pitches after it are stored there in the
            // reference as well.
            for (const auto& [i, v] : host)
                reference.setValueToValueTree (i, v);

            const auto played = notesPlayed (proc);
            EXPECT_GE (played.size(), 8u);
            EXPECT_EQ (played, notesPlayed (reference));
        }
    }
}

TEST_F (ProcessorSnapshotTest, aHostWriteLandingWhileTheRecallWritesTheSameParameterWins)
{
    // Snapshot 3 stores "seq_dir" 4 and "m5816_pitch4" 9; the parameters show snapshot 0.
    proc.setValueToValueTree (ix::seq_mode, 2.0f);
    select (3);
    proc.setValueToValueTree (ix::seq_dir, 4.0f);
    proc.setValueToValueTree (ix::m5816_pitch1 + 3, 9.0f);
    select (0);

    // The host selects snapshot 3; its recall is still to come.
    setFromHostThread (proc, ix::snapshot_snap, 3.0f);

    // Right when the recall writes a stored value, the host sets that parameter anew.
    struct Interloper : juce::ValueTree::Listener
    {
        Interloper (Proc& p, int i, float stored, float hostValue)
            : proc (p), index (i), storedValue (stored), newValue (hostValue),
              tree (p.valueTreeState.state.getChildWithProperty ("id", p.getParamIdAt (i)))
        {
            tree.addListener (this);
        }

        ~Interloper() override { tree.removeListener (this); }

        void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& property) override
        {
            // Reacts only to the stored value, and only once, so neither the host's own value nor
            // a later recall triggers another write.
            if (! landed && property.toString() == "value" && (float) t[property] == storedValue)
            {
                landed = true;
                // This waits for the host thread inside the recall's write, so the test would hang
                // if the host's path needed a lock that the recall holds.
                setFromHostThread (proc, index, newValue);
            }
        }

        Proc& proc;
        int index;
        float storedValue, newValue;
        juce::ValueTree tree;
        bool landed = false;
    };

    // One shared control and one step value, since the two are stored in different places. The
    // host replaces 4 with 1 and 9 with 2.
    Interloper shared (proc, ix::seq_dir, 4.0f, 1.0f), step (proc, ix::m5816_pitch1 + 3, 9.0f, 2.0f);
    proc.timerCallback (Proc::pollTimer);

    // Without these the test could pass when no host write met the recall at all.
    ASSERT_TRUE (shared.landed);
    ASSERT_TRUE (step.landed);
    expectHostValuesEverywhere (proc, { { ix::seq_dir, 1.0f }, { ix::m5816_pitch1 + 3, 2.0f } }, 3);

    // With nothing written since, a later recall of the same snapshot changes nothing.
    select (0);
    // Selecting 0 and then 3 publishes from storage, so finding 1 and 2 again shows that the
    // host's values replaced 4 and 9 in the snapshot too.
    select (3);
    expectHostValuesEverywhere (proc, { { ix::seq_dir, 1.0f }, { ix::m5816_pitch1 + 3, 2.0f } }, 3);
}
