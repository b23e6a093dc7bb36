/*
 * Tests the processor around its engine: construction, reset, snapshot recall, undo, timers, MIDI
 * learn, the note map and the answers to the host. Edits arrive through the value tree on the
 * test's thread, or on a second thread as a host would make them, and results are read from the
 * parameters, the shared snapshot data and the settings file. Timer callbacks are called by hand,
 * so deferred work runs at a known point without waiting. A temporary home directory must exist
 * before each processor and outlast it, since settings are read at construction and written by
 * destruction.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TempHome.h"
#include "entry/PluginEntry.h"
#include "params/QmParamIndex.h"

#include <cmath>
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

float defaultAt (Proc& p, int i) { return p.paramProfile.getDefVal (i); }

// Both lookups are used unchecked, so i has to be a valid parameter index.
juce::RangedAudioParameter& param (Proc& p, int i) { return *p.valueTreeState.getParameter (p.getParamIdAt (i)); }

// A change made the way host automation makes it: straight on the parameter, on its own thread.
void setFromHostThread (Proc& p, int i, float plain)
{
    // Hosts speak in normalised values, so the plain value is converted to 0..1 first. Joining
    // makes sure the store is done on return, but work left for the message thread still waits for
    // the poll timer.
    std::thread host ([&] { param (p, i).setValueNotifyingHost (param (p, i).convertTo0to1 (plain)); });
    host.join();
}

juce::File settingsFile (const qmtest::TempHome& home) { return home.dir().getChildFile ("QM-Plugins/QM-Pelorin2.ini"); }

// Waits for pending writes before it reads, as the file could otherwise still hold the old state.
// A missing file or key gives "<missing>", which keeps it apart from a key stored with an empty
// value.
juce::String storedValue (const qmtest::TempHome& home, const juce::String& key)
{
    PluginSettingState::waitForWrites();

    if (auto xml = juce::parseXML (settingsFile (home)))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");
    return "<missing>";
}

// Every unit of the shared controls holds what the parameters showed after a reset.
void expectSeqCtrlUnitsAtInit (Proc& p)
{
    for (int s = 0; s < 12; ++s)
    {
        const auto& unit = p.seqCtrlData.getUnit (s);
        for (int c = 0; c < SeqCtrlDataUnit::numControls; ++c)
        {
            const auto& info = SeqCtrlDataUnit::getControlInfo (c);
            // The control's own identifier leads to its parameter, so the expected value comes
            // from the profile and not from a second table here.
            const int index = p.paramProfile.getParamIndexFromString (info.id);
            EXPECT_FLOAT_EQ (unit.getControl (c).value.load(), defaultAt (p, index)) << "snapshot " << s << " " << info.id;
            EXPECT_EQ (unit.getControl (c).modSrc1.load(), 0);
        }
    }
}

class ProcessorShellTest : public ::testing::Test
{
protected:
    // Declared before the processor on purpose: members are built in this order and destroyed in
    // reverse, so the directory is there for the settings read and still there for the last write.
    qmtest::TempHome home;
    // The editor factory is passed in because one of the tests calls createEditor(); the tests
    // that build their own Proc do without it.
    Proc proc { createPluginEditor };
};
} // namespace

TEST (ProcessorShell, constructionBuildsTheModelAndWritesTheSettingsByTheEnd)
{
    qmtest::TempHome home;
    {
        // The inner scope ends this processor before the file is examined, since its settings are
        // not on disk until it is destroyed.
        Proc p;
        const auto& params = p.getParameters();
        ASSERT_EQ (params.size(), QmParamBase::numParams);
        for (int i = 0; i < QmParamBase::numParams; ++i)
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
            ASSERT_NE (ranged, nullptr);
            // Position in the host's list and index in the profile must agree, because the code
            // addresses parameters by that index.
            ASSERT_EQ (ranged->paramID, p.paramProfile.getParamID (i)) << i;
            ASSERT_FLOAT_EQ (valueAt (p, i), defaultAt (p, i)) << i;
        }

        EXPECT_TRUE (p.paramsReady.load());
        EXPECT_EQ (p.valueTreeState.state.getType().toString(), "QMPELORIN2");
        EXPECT_EQ (p.midiFxTree.getProperty ("midifx_order").toString(), "MIDIFX:20 10 40");
        EXPECT_EQ ((int) p.uiStateTree.getProperty ("bottompanel"), 1);
        EXPECT_EQ (p.veloCurveTree.getNumChildren(), 2);
        EXPECT_TRUE (home.dir().getChildFile (".config/QM-Plugins").isDirectory());
        EXPECT_EQ (p.colorModeIndex, 1) << "the settings read replaces the processor's preset colour";

        // Creating the parameters neither publishes a snapshot nor records or arms anything.
        EXPECT_FALSE (p.isUndoReady());
        EXPECT_FALSE (p.isTimerRunning (Proc::undoButtonsTimer));
        EXPECT_FALSE (p.isTimerRunning (Proc::presetTweakedTimer));
        EXPECT_TRUE (p.isTimerRunning (Proc::rackOrderTimer));
        EXPECT_TRUE (p.isTimerRunning (Proc::startupEndTimer));

        EXPECT_FALSE (settingsFile (home).exists());
    }

    ASSERT_TRUE (settingsFile (home).exists());
    auto xml = juce::parseXML (settingsFile (home));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 152);
    EXPECT_EQ (storedValue (home, "colormode"), "1");
    EXPECT_EQ (storedValue (home, "midimap_tp"), "60");
    // A controller with no parameter is stored as an empty value; the key itself must still be
    // there.
    EXPECT_EQ (storedValue (home, "midimap128"), "");
}

TEST (ProcessorShell, resetRestoresEveryDefaultAndKeepsDataInStepWithParameters)
{
    for (const bool rackLocked : { false, true })
    {
        SCOPED_TRACE (rackLocked ? "rack locked" : "rack open");
        qmtest::TempHome home;
        Proc p;

        // The value goes to the snapshot selected at that moment. Selecting snapshot 3 then
        // publishes that snapshot's own direction, still 0, over the 4 shown before.
        p.setValueToValueTree (ix::seq_dir, 4.0f);             // snapshot 0
        p.setValueToValueTree (ix::snapshot_snap, 3.0f);
        ASSERT_EQ (p.currentSnapshotIndex.load(), 3);
        ASSERT_FLOAT_EQ (valueAt (p, ix::seq_dir), 0.0f) << "snapshot 3 published";

        p.setValueToValueTree (ix::seq_dir, 2.0f);             // snapshot 3
        p.setValueToValueTree (ix::seq_clkmul + 1, 5.0f);      // a modulation source
        p.setValueToValueTree (ix::seq_midich, 9.0f);
        p.setValueToValueTree (ix::seq_mode, 2.0f);
        p.setValueToValueTree (ix::fx_tp, 5.0f);
        p.setValueToValueTree (ix::miditrig_lock, 1.0f);
        setFromHostThread (p, ix::seq_shuffle, 0.9f);
        setFromHostThread (p, ix::seq_clock, 2.0f);
        // Finishes the work the two host-thread changes left for the message thread, so the reset
        // starts from a settled state.
        p.timerCallback (Proc::pollTimer);

        // Set without an undo manager, so the lock itself is not an undoable step.
        p.midiFxTree.setProperty ("midifx_lock", rackLocked ? 1 : 0, nullptr);
        p.initializeAllParamValues();
        // Polling once more shows that nothing still queued brings an old value back after the
        // reset.
        p.timerCallback (Proc::pollTimer);

        EXPECT_EQ (p.currentSnapshotIndex.load(), 0);
        for (int i = 0; i < QmParamBase::numParams; ++i)
        {
            // The reset spares two parameters: the MIDI channel in both passes, and fx_tp just in
            // the pass where the rack is locked. The trigger lock set above does not survive.
            float expected = defaultAt (p, i);
            if (i == ix::seq_midich)
                expected = 9.0f;
            else if (i == ix::fx_tp && rackLocked)
                expected = 5.0f;
            ASSERT_FLOAT_EQ (valueAt (p, i), expected) << "index " << i;
        }

        expectSeqCtrlUnitsAtInit (p);
        // The parameter counts channels from 0 and the engine's data from 1, so 9 becomes 10.
        EXPECT_EQ (p.seqCtrlData.midiChannel.load(), 10);
    }
}

TEST_F (ProcessorShellTest, undoAndRedoOfASnapshotChangeKeepParametersAndDataInStep)
{
    const auto dirOf = [this] (int snapshot) { return proc.seqCtrlData.getUnit (snapshot).dir.value.load(); };

    proc.setNewTransaction();
    proc.setValueToValueTree (ix::seq_dir, 2.0f);
    // A separate transaction for the direction and for the snapshot lets one undo take back the
    // snapshot change alone.
    proc.setNewTransaction();
    proc.setValueToValueTree (ix::snapshot_snap, 3.0f);
    proc.setNewTransaction();
    ASSERT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 0.0f);

    proc.undo();
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 0);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 2.0f);
    EXPECT_FLOAT_EQ (dirOf (0), 2.0f);
    // Going back turns the visible direction from 0 to 2; that 2 belongs to snapshot 0 and must
    // not be written into snapshot 3.
    EXPECT_FLOAT_EQ (dirOf (3), 0.0f);

    proc.redo();
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 3);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 0.0f);
    EXPECT_FLOAT_EQ (dirOf (0), 2.0f);
    EXPECT_FLOAT_EQ (dirOf (3), 0.0f);
}

TEST_F (ProcessorShellTest, undoOfOneTransactionAcrossASnapshotChangeRestoresBothSnapshots)
{
    const auto dirOf = [this] (int snapshot) { return proc.seqCtrlData.getUnit (snapshot).dir.value.load(); };

    proc.setNewTransaction();
    proc.setValueToValueTree (ix::seq_dir, 2.0f);
    // The switch sits between two edits of the same parameter, so the 2 belongs to snapshot 0 and
    // the 4 to snapshot 3, all in one transaction.
    proc.setValueToValueTree (ix::snapshot_snap, 3.0f);
    proc.setValueToValueTree (ix::seq_dir, 4.0f);
    proc.setNewTransaction();

    // One undo has to clear the direction in both snapshots as well as return to snapshot 0. A
    // mix-up of snapshot and value would leave a 2 or a 4 in one of the units.
    proc.undo();
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 0);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 0.0f);
    EXPECT_FLOAT_EQ (dirOf (0), 0.0f);
    EXPECT_FLOAT_EQ (dirOf (3), 0.0f);

    proc.redo();
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 3);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 4.0f);
    EXPECT_FLOAT_EQ (dirOf (0), 2.0f);
    EXPECT_FLOAT_EQ (dirOf (3), 4.0f);
}

TEST_F (ProcessorShellTest, changesOffTheMessageThreadOnlyStoreAndRaiseFlags)
{
    proc.setValueToValueTree (ix::seq_dir, 3.0f);  // snapshot 0
    // The edit above started both timers. They are stopped here so that the later checks can tell
    // whether the other thread started them again.
    proc.stopTimer (Proc::undoButtonsTimer);
    proc.stopTimer (Proc::presetTweakedTimer);

    // Built ahead of the thread because making a string may allocate, which would spoil the count.
    const juce::String snap ("snapshot_snap"), dir ("seq_dir"), trig ("miditrig_onoff");
    // Starts at 1, so the check for 0 passes only if the thread really stored its count.
    std::size_t allocations = 1;
    std::thread audio ([&]
    {
        qmtest::AllocationCounter counter;
        // Calls the listener directly, as a change from the audio thread would. The parameter
        // itself stays at 3 while snapshot 0's data goes to 1, and the two differ until the poll.
        proc.parameterChanged (snap, 0.0f);
        proc.parameterChanged (dir, 1.0f);
        proc.parameterChanged (trig, 1.0f);
        allocations = counter.count();
    });
    audio.join();

    EXPECT_EQ (allocations, 0u);
    EXPECT_FLOAT_EQ (proc.seqCtrlData.getUnit (0).dir.value.load(), 1.0f) << "stored at once";
    EXPECT_TRUE (proc.midiTrigData.triggerOn.load());
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 3.0f) << "no recall off the message thread";
    EXPECT_FALSE (proc.isTimerRunning (Proc::undoButtonsTimer));
    EXPECT_FALSE (proc.isTimerRunning (Proc::presetTweakedTimer));

    proc.timerCallback (Proc::pollTimer);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 1.0f) << "recalled on the message thread";
    EXPECT_TRUE (proc.isTimerRunning (Proc::undoButtonsTimer));
    EXPECT_TRUE (proc.isTimerRunning (Proc::presetTweakedTimer));

    // The same path through a real host change of the snapshot parameter.
    proc.setValueToValueTree (ix::snapshot_snap, 5.0f);
    proc.setValueToValueTree (ix::seq_dir, 5.0f);
    setFromHostThread (proc, ix::snapshot_snap, 0.0f);
    // The selected index follows at once, but the parameter still shows snapshot 5's value until
    // the poll publishes snapshot 0, whose direction is the 1 stored above.
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 0);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 5.0f);
    proc.timerCallback (Proc::pollTimer);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_dir), 1.0f);
}

TEST_F (ProcessorShellTest, recallPublishesSharedControlsButNotPitchShift)
{
    proc.setValueToValueTree (ix::snapshot_snap, 2.0f);
    proc.setValueToValueTree (ix::seq_clkmul, 0.8f);
    proc.setValueToValueTree (ix::seq_clkmul + 1, 4.0f);
    proc.setValueToValueTree (ix::seq_clkmul + 4, -0.5f);
    proc.setValueToValueTree (ix::seqctrl_gate_globalstep, 1.0f);
    proc.setValueToValueTree (ix::step16_revskip, 1.0f);
    proc.setValueToValueTree (ix::seq_pshift, 7.0f);

    proc.setValueToValueTree (ix::snapshot_snap, 0.0f);
    // Snapshot 0 was never edited, so these are defaults: 0.5 replaces the 0.8 set in snapshot 2.
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul), 0.5f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul + 1), 0.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul + 4), 0.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seqctrl_gate_globalstep), 0.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::step16_revskip), 0.0f);
    // Pitch shift is not part of a snapshot, so the 7 set under snapshot 2 stays.
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_pshift), 7.0f);

    // Coming back also proves that publishing snapshot 0's values did not write them into snapshot
    // 2.
    proc.setValueToValueTree (ix::snapshot_snap, 2.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul), 0.8f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul + 1), 4.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clkmul + 4), -0.5f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seqctrl_gate_globalstep), 1.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::step16_revskip), 1.0f);
}

TEST_F (ProcessorShellTest, timersDoTheirDeferredWork)
{
    proc.timerCallback (Proc::rackOrderTimer);
    EXPECT_EQ (proc.midiFxOrderValue.toString(), "MIDIFX:20 10 40");

    // A changed order does not reach the value directly: it starts the timer, and the value
    // follows when that fires.
    proc.midiFxTree.setProperty ("midifx_order", "MIDIFX:30 10", nullptr);
    EXPECT_TRUE (proc.isTimerRunning (Proc::rackOrderTimer));
    proc.timerCallback (Proc::rackOrderTimer);
    EXPECT_EQ (proc.midiFxOrderValue.toString(), "MIDIFX:30 10");
    EXPECT_FALSE (proc.isTimerRunning (Proc::rackOrderTimer)) << "one-shot";

    // While a state is loading, parameter changes are not the user's edits, so the preset name
    // must not gain its star.
    proc.stateLoadingFlag = true;
    proc.timerCallback (Proc::presetTweakedTimer);
    EXPECT_EQ (proc.presetNameValue.toString(), "Preset");
    proc.stateLoadingFlag = false;
    proc.timerCallback (Proc::presetTweakedTimer);
    EXPECT_EQ (proc.presetNameValue.toString(), "Preset*");

    // An edit refreshes the editor's undo buttons after a pause.
    proc.setValueToValueTree (ix::seq_clock, 2.0f);
    // The interval is in milliseconds.
    EXPECT_EQ (proc.getTimerInterval (Proc::undoButtonsTimer), 100);
    // The new transaction keeps the two clock edits apart, so the undo stops at 2 and does not go
    // back to the default.
    proc.setNewTransaction();
    proc.setValueToValueTree (ix::seq_clock, 3.0f);
    proc.undo();
    EXPECT_FLOAT_EQ (valueAt (proc, ix::seq_clock), 2.0f);

    proc.timerCallback (Proc::clearUndoTimer);
    EXPECT_FALSE (proc.isUndoReady());

    // Set from construction on and cleared when this timer fires.
    EXPECT_TRUE (proc.startupLoadFlag.load());
    proc.timerCallback (Proc::startupEndTimer);
    EXPECT_FALSE (proc.startupLoadFlag.load());
}

TEST_F (ProcessorShellTest, midiLearnAndTheNoteMapGoThroughTheMessageThread)
{
    proc.startMidiLearn ("fx_tp");
    EXPECT_TRUE (proc.midiLearnArmed.load());
    EXPECT_TRUE (proc.isTimerRunning (Proc::learnTimeoutTimer));
    proc.timerCallback (Proc::learnTimeoutTimer);
    EXPECT_FALSE (proc.midiLearnArmed.load());

    // What the audio thread hands over when a controller arrives while learning.
    proc.pendingLearnCc = 5;
    // The timeout above disarmed learning but did not forget the chosen parameter, so the poll can
    // still bind controller 5 to it. Both the name map and the index the audio side can read must
    // change.
    proc.timerCallback (Proc::pollTimer);
    EXPECT_EQ (proc.ccParamMap[5], "fx_tp");
    EXPECT_EQ (proc.ccParamIndex[5].load(), ix::fx_tp);
    EXPECT_TRUE (proc.isTimerRunning (Proc::settingsSaveTimer));
    // Unlike a note-map edit, a learned controller is saved later, by this timer.
    proc.timerCallback (Proc::settingsSaveTimer);
    // Stored keys count from 1: controller 5 is written as midimap6.
    EXPECT_EQ (storedValue (home, "midimap6"), "fx_tp");

    // Gives fx_tp a second controller. One unlearn call removes one assignment, here controller 2,
    // and leaves controller 5 working.
    proc.ccParamMap[2] = "fx_tp";
    proc.midiUnLearn ("fx_tp");
    EXPECT_EQ (proc.ccParamMap[2], "");
    EXPECT_EQ (proc.ccParamMap[5], "fx_tp");
    EXPECT_EQ (proc.ccParamIndex[5].load(), ix::fx_tp);

    proc.midiMapTree.setProperty ("midimap_snap", 200, nullptr);
    // The file keeps the number as entered, although the live key base below becomes noKey.
    EXPECT_EQ (storedValue (home, "midimap_snap"), "200") << "a note-map change is saved at once";
    proc.midiMapChanged();
    EXPECT_EQ (proc.snapChainerData.snapKeyBase.load(), Proc::noKey) << "a key past the notes is no key";
    EXPECT_EQ (proc.midiTrigData.globalTrigNote.load(), 48);

    // 128 is the first number past the last MIDI key, 127, and so the smallest that switches the
    // trigger key off.
    proc.midiMapTree.setProperty ("midimap_trig", 128, nullptr);
    EXPECT_EQ (proc.midiTrigData.globalTrigNote.load(), Proc::noKey);
    EXPECT_EQ (storedValue (home, "midimap_trig"), "128");
}

// The note map's tree is what the settings file keeps: an edit of it moves the live key
// bases at once, so the instance never listens to other keys than the file holds.
TEST_F (ProcessorShellTest, aNoteMapEditMovesTheLiveKeysWithTheStoredOnes)
{
    proc.midiMapTree.setProperty ("midimap_tp", 70, nullptr);
    proc.midiMapTree.setProperty ("midimap_snap", 20, nullptr);
    proc.midiMapTree.setProperty ("midimap_trig", 58, nullptr);

    // No timer or poll call stands between the edits and these checks, so file and live keys must
    // both have changed inside setProperty.
    EXPECT_EQ (storedValue (home, "midimap_snap"), "20");
    EXPECT_EQ (proc.transpData.getTpKeyBase(), 70);
    EXPECT_EQ (proc.snapChainerData.snapKeyBase.load(), 20);
    EXPECT_EQ (proc.midiTrigData.globalTrigNote.load(), 58);
}

TEST_F (ProcessorShellTest, answersTheHost)
{
    EXPECT_EQ (proc.getName(), "QM-Pelorin2");
    EXPECT_EQ (proc.getNumPrograms(), 1);
    EXPECT_EQ (proc.getCurrentProgram(), 0);
    EXPECT_EQ (proc.getProgramName (0), "Default");
    // There is a single fixed program: renaming and selecting are accepted but change nothing.
    proc.changeProgramName (0, "Other");
    proc.setCurrentProgram (0);
    EXPECT_EQ (proc.getProgramName (0), "Default");
    EXPECT_EQ (proc.getCurrentProgram(), 0);
    EXPECT_TRUE (std::isinf (proc.getTailLengthSeconds()));
    EXPECT_TRUE (proc.acceptsMidi() && proc.producesMidi() && ! proc.isMidiEffect());
    EXPECT_EQ (proc.getTotalNumInputChannels(), 0);
    EXPECT_EQ (proc.getTotalNumOutputChannels(), 2);

    using Set = juce::AudioChannelSet;
    struct Case { juce::Array<Set> in, out; bool supported; };
    // Only a stereo output with no active input is accepted. A disabled input bus counts as no
    // input, while mono, a real input or a layout with no output is refused.
    const Case cases[] = {
        { {}, { Set::stereo() }, true },
        { { Set::disabled() }, { Set::stereo() }, true },
        { {}, { Set::mono() }, false },
        { { Set::stereo() }, { Set::stereo() }, false },
        { {}, {}, false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.in;
        layout.outputBuses = c.out;
        EXPECT_EQ (proc.isBusesLayoutSupported (layout), c.supported);
    }

    // The editor is a local, so it is destroyed at the end of the test, before the fixture's
    // processor that it refers to.
    std::unique_ptr<juce::AudioProcessorEditor> editor (proc.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1140);
    EXPECT_EQ (editor->getHeight(), 650);
}

TEST_F (ProcessorShellTest, processBlockSilencesAudioAndPassesHostMidiWithThru)
{
    proc.prepareToPlay (48000.0, 256);
    proc.midiThruOn = true;
    juce::AudioBuffer<float> audio (2, 256);
    // One non-zero sample is enough to show that the block is cleared and not just left as it
    // came.
    audio.setSample (0, 3, 0.5f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);

    // Counting starts after the buffers and the note are set up, so that just processBlock is
    // measured.
    qmtest::AllocationCounter counter;
    proc.processBlock (audio, midi);
    EXPECT_EQ (counter.count(), 0u);

    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (midi.getNumEvents(), 1);
}
