/*
 * Feeds hand-built MIDI blocks to a processor and checks what they turn into: key triggers,
 * controller changes, parameter values and outgoing MIDI. A test calls runBlock, which runs
 * processBlock once. It then either pops the handler's queues itself, or calls timerCallback with
 * pollTimer, which applies the queued input to the parameters. The fixture stops the poll and
 * display timers, so this second half happens when the test asks for it. Controller mappings are
 * edited in ccParamMap and then published before the block that uses them.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TempHome.h"
#include "entry/PluginEntry.h"
#include "params/QmParamIndex.h"

#include <thread>
#include <vector>

namespace
{
namespace ix = QmParamIndex;
using Proc = Qmpelorin2AudioProcessor;
using Handler = QmPelo2_MidiInputHandler;

// Both the prepared length and the default length of a test block. The long-block test relies on
// this: 2048 samples are four pieces of 512.
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

// A transport at 120 BPM that advances by each block.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    // The answer stays the same until advance is called, so the processor sees one fixed position
    // for the whole of a block.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setTimeInSamples (samples);
        return info;
    }

    // Call this after each block, as the head does not move by itself. At 120 BPM a second holds 2
    // quarter notes, hence n * 2 / sampleRate: 512 samples add about 0.0213 quarter notes.
    void advance (int n)
    {
        samples += n;
        ppq += n * 2.0 / sampleRate;
    }

    bool playing = true;
    // Position in quarter notes. It has to move together with samples, since both describe the
    // same place in the song.
    double ppq = 0.0;
    juce::int64 samples = 0;
};

// Resolves the id to an index before writing. An unknown id gives a negative index and a fatal
// failure, which returns from this helper before the write but does not stop the test that called
// it.
void setParam (Proc& p, const juce::String& id, float value)
{
    const int i = p.paramProfile.getParamIndexFromString (id);
    ASSERT_GE (i, 0) << id;
    p.setValueToValueTree (i, value);
}

float valueAt (Proc& p, int i)
{
    float v = 0.0f;
    p.getValueFromValueTree (v, i);
    return v;
}

// Popping removes the entries, so the queue is empty afterwards. That makes it useful before a
// block too, to throw away leftovers.
std::vector<HostNoteTrigger> takeTriggers (Proc& p)
{
    std::vector<HostNoteTrigger> out;
    HostNoteTrigger t;
    while (p.getMidiInputHandler().popTrigger (t))
        out.push_back (t);
    return out;
}

// Iterating a MidiBuffer yields light views into its data. getMessage builds a full message from
// each one for the predicate.
int countEvents (const juce::MidiBuffer& midi, const std::function<bool (const juce::MidiMessage&)>& match)
{
    int n = 0;
    for (const auto m : midi)
        if (match (m.getMessage()))
            ++n;
    return n;
}

// Each test gets its own processor and its own temporary home, so settings and mappings do not
// carry over from one test to the next.
class ProcessorMidiInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prepare first and stop the timers last, so they end up stopped even if construction or
        // preparing started them. A running poll timer could empty the queues before a test looks
        // at them.
        proc.prepareToPlay (sampleRate, blockSize);
        proc.stopTimer (Proc::pollTimer);
        proc.stopTimer (Proc::displayTimer);
    }

    // One block with the given host events; returns what left the plug-in.
    juce::MidiBuffer runBlock (const juce::MidiBuffer& in, int numSamples = blockSize)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        // processBlock replaces the buffer's contents with the plug-in's output. Working on a copy
        // lets a test send the same input again.
        juce::MidiBuffer midi (in);
        proc.processBlock (audio, midi);
        return midi;
    }

    // Must stay declared before proc: members are built in this order and destroyed in reverse, so
    // the temporary home is in place before the processor exists and outlives it.
    qmtest::TempHome home;
    Proc proc { createPluginEditor };
};
} // namespace

// Runs one message per row through the same processor. The transpose range is 60 to 84, the
// snapshot range 36 to 47, and the global trigger is the single key 48. In these rows only trigger
// notes report their release; a note-off in the other two ranges gives nothing.
TEST_F (ProcessorMidiInputTest, notesOnMappedKeysBecomeTriggersOnlyWhileTheirSwitchIsOn)
{
    // Key bases from a fresh settings file: transpose 60, snapshot 36, trigger 48.
    struct Case
    {
        const char* what;
        // The four switches of a row, in the order in which the loop below writes them to the
        // parameters.
        bool tp, snap, trig, local;
        juce::MidiMessage message;
        std::vector<std::array<int, 3>> expected;   // note, on, kind
    };

    // Velocity is a uint8 to pick the integer overload of noteOn, not the one taking a float from
    // 0 to 1. A note-on with velocity 0 counts as a note-off.
    const auto on = [] (int note, int channel = 1, juce::uint8 velocity = 100) { return juce::MidiMessage::noteOn (channel, note, velocity); };
    const auto off = [] (int note) { return juce::MidiMessage::noteOff (1, note); };

    // Range ends are tried from both sides, such as 59 against 60 and 84 against 85. The last two
    // rows show that local mode replaces the global key: 63 triggers with the global switch off,
    // while 48 does nothing with it on.
    const Case cases[] = {
        { "all switches off",              false, false, false, false, on (60), {} },
        { "all switches off, snapshot key", false, false, false, false, on (40), {} },
        { "all switches off, trigger key",  false, false, false, false, on (48), {} },
        { "transpose base",                 true,  false, false, false, on (60), { { 60, 1, 0 } } },
        { "transpose top",                  true,  false, false, false, on (84), { { 84, 1, 0 } } },
        { "above the transpose range",      true,  false, false, false, on (85), {} },
        { "below the transpose range",      true,  false, false, false, on (59), {} },
        { "transpose note-off",             true,  false, false, false, off (72), {} },
        { "transpose velocity 0",           true,  false, false, false, on (72, 1, 0), {} },
        { "transpose on channel 16",        true,  false, false, false, on (61, 16), { { 61, 1, 0 } } },
        { "snapshot base",                  false, true,  false, false, on (36), { { 36, 1, 1 } } },
        { "snapshot top",                   false, true,  false, false, on (47), { { 47, 1, 1 } } },
        { "below the snapshot range",       false, true,  false, false, on (35), {} },
        { "snapshot note-off",              false, true,  false, false, off (40), {} },
        { "trigger key on",                 false, false, true,  false, on (48), { { 48, 1, 2 } } },
        { "trigger key off",                false, false, true,  false, off (48), { { 48, 0, 2 } } },
        { "trigger key velocity 0",         false, false, true,  false, on (48, 1, 0), { { 48, 0, 2 } } },
        { "trigger key on channel 9",       false, false, true,  false, on (48, 9), { { 48, 1, 2 } } },
        { "local trigger note, global off", false, false, false, true,  on (63), { { 63, 1, 2 } } },
        { "global key in local mode",       false, false, true,  true,  on (48), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // All four switches are written for every row, so nothing remains set from the row before.
        setParam (proc, "fx_tp_midictrl", c.tp ? 1.0f : 0.0f);
        setParam (proc, "snapshot_snapmidi", c.snap ? 1.0f : 0.0f);
        setParam (proc, "miditrig_onoff", c.trig ? 1.0f : 0.0f);
        setParam (proc, "miditrig_glblcl", c.local ? 1.0f : 0.0f);
        // Discards anything still queued, so the count below belongs to this row alone.
        takeTriggers (proc);

        juce::MidiBuffer in;
        in.addEvent (c.message, 17);
        runBlock (in);

        const auto got = takeTriggers (proc);
        // Has to be fatal, because the loop indexes the expected list by the size of the received
        // one.
        ASSERT_EQ (got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].note, c.expected[i][0]);
            EXPECT_EQ (got[i].on, c.expected[i][1]);
            EXPECT_EQ (got[i].kind, c.expected[i][2]);
            // The trigger keeps the event's offset inside the block, here the 17 given to
            // addEvent.
            EXPECT_EQ (got[i].samplePos, 17);
        }
    }
}

// A key in several ranges yields one trigger, not one per range: five notes in, five triggers out.
// Note 60 lies in both live ranges and counts as transpose; note 58 is the trigger key but also
// lies in 50 to 61, so it counts as snapshot.
TEST_F (ProcessorMidiInputTest, overlappingRangesGoToTheTransposeRangeFirstThenTheSnapshotRange)
{
    proc.midiMapTree.setProperty ("midimap_snap", 50, nullptr);   // 50..61 meets 60..84
    proc.midiMapTree.setProperty ("midimap_trig", 58, nullptr);
    // Called after both new bases are in the tree, and before the block that sorts notes by them.
    proc.midiMapChanged();
    setParam (proc, "fx_tp_midictrl", 1.0f);
    setParam (proc, "snapshot_snapmidi", 1.0f);
    setParam (proc, "miditrig_onoff", 1.0f);

    juce::MidiBuffer in;
    int pos = 0;
    // Rising positions keep the triggers in the order of this list, which the indices below depend
    // on.
    for (int note : { 55, 60, 61, 58, 84 })
        in.addEvent (juce::MidiMessage::noteOn (1, note, 0.5f), pos++);
    runBlock (in);

    const auto got = takeTriggers (proc);
    ASSERT_EQ (got.size(), 5u);
    EXPECT_EQ (got[0].kind, HostNoteTrigger::snapshotKey);    // snapshot range only
    EXPECT_EQ (got[1].kind, HostNoteTrigger::transposeKey);   // both ranges
    EXPECT_EQ (got[2].kind, HostNoteTrigger::transposeKey);
    EXPECT_EQ (got[3].kind, HostNoteTrigger::snapshotKey);    // the trigger key inside a live range
    EXPECT_EQ (got[4].kind, HostNoteTrigger::transposeKey);
}

// The block only queues; the poll timer writes the parameters. The transpose value is the note's
// distance from 72, the middle of the range: 84 gives 12 and 60 gives -12. The snapshot index is
// the distance from its base: 40 - 36 = 4.
TEST_F (ProcessorMidiInputTest, triggerDrainSetsTransposeAndSnapshotOnTheMessageThread)
{
    setParam (proc, "fx_tp_midictrl", 1.0f);
    setParam (proc, "snapshot_snapmidi", 1.0f);

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 84, 0.5f), 0);
    in.addEvent (juce::MidiMessage::noteOn (1, 40, 0.5f), 1);
    runBlock (in);

    EXPECT_EQ (valueAt (proc, ix::fx_tp), 0.0f) << "nothing set on the audio thread";
    proc.timerCallback (Proc::pollTimer);
    EXPECT_EQ (valueAt (proc, ix::fx_tp), 12.0f);
    EXPECT_EQ (valueAt (proc, ix::snapshot_snap), 4.0f);
    EXPECT_EQ (proc.currentSnapshotIndex.load(), 4);

    in.clear();
    in.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    runBlock (in);
    proc.timerCallback (Proc::pollTimer);
    EXPECT_EQ (valueAt (proc, ix::fx_tp), -12.0f);
}

// Follows controllers through the queue, through the drain and through learning. A value is scaled
// by 0.00787401, so 126 becomes 0.9921253. Full value must arrive as exactly 1, which that factor
// alone would just miss.
TEST_F (ProcessorMidiInputTest, mappedControllersQueueNormalisedValuesAndLearningTakesTheFirstController)
{
    proc.ccParamMap[7] = "seq_shuffle";
    proc.ccParamMap[8] = "rndtrig1";
    proc.ccParamMap[9] = "seq_shuffle_moddep1";
    proc.publishCcParamMap (proc.paramProfile);

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 0);
    // Sent on channel 5 while the event before it uses channel 1: the mapping goes by controller
    // number, whatever the channel.
    in.addEvent (juce::MidiMessage::controllerEvent (5, 7, 126), 3);
    in.addEvent (juce::MidiMessage::controllerEvent (1, 11, 64), 4);   // not mapped
    runBlock (in);

    Handler::CcChange change;
    ASSERT_TRUE (proc.getMidiInputHandler().popCcChange (change));
    EXPECT_EQ (change.paramIndex, ix::seq_shuffle);
    EXPECT_EQ (change.value, 1.0f);
    ASSERT_TRUE (proc.getMidiInputHandler().popCcChange (change));
    EXPECT_FLOAT_EQ (change.value, 0.9921253f);
    // Two entries for three events, as the unmapped controller 11 adds none.
    EXPECT_FALSE (proc.getMidiInputHandler().popCcChange (change));

    // Through the drain: a continuous range scales, a randomise button is never written.
    in.clear();
    in.addEvent (juce::MidiMessage::controllerEvent (1, 9, 64), 0);
    in.addEvent (juce::MidiMessage::controllerEvent (1, 8, 127), 1);
    runBlock (in);
    proc.timerCallback (Proc::pollTimer);
    // The queued 0 to 1 value is spread over this parameter's range of -1 to 1: 64 becomes about
    // 0.5039, which lands at about 0.0079.
    EXPECT_NEAR (valueAt (proc, ix::seq_shuffle + 3), -1.0f + 2.0f * 64.0f * 0.00787401f, 1.0e-6f);
    EXPECT_EQ (valueAt (proc, ix::rndtrig1), 0.0f);

    // Learning: the first controller is assigned and drives nothing else.
    proc.startMidiLearn ("seq_gate");
    in.clear();
    // Both events carry the same controller in one block. The first is used up by learning and
    // disarms it; the second still goes to seq_shuffle, because the new assignment takes effect
    // only when the poll timer runs.
    in.addEvent (juce::MidiMessage::controllerEvent (3, 7, 10), 0);
    in.addEvent (juce::MidiMessage::controllerEvent (3, 7, 20), 1);
    runBlock (in);
    EXPECT_FALSE (proc.midiLearnArmed.load());
    ASSERT_TRUE (proc.getMidiInputHandler().popCcChange (change));
    EXPECT_NEAR (change.value, 20 * 0.00787401f, 1.0e-6f) << "only the second event drives the old mapping";
    EXPECT_FALSE (proc.getMidiInputHandler().popCcChange (change));

    proc.timerCallback (Proc::pollTimer);
    // The id and the published index have to change together. Learning also ends its timeout timer
    // and leaves the settings save to a timer.
    EXPECT_EQ (proc.ccParamMap[7], "seq_gate");
    EXPECT_EQ (proc.ccParamIndex[7].load(), ix::seq_gate);
    EXPECT_FALSE (proc.isTimerRunning (Proc::learnTimeoutTimer));
    EXPECT_TRUE (proc.isTimerRunning (Proc::settingsSaveTimer));
}

// A button reacts to 127 and not to 126 or 100, and its own parameter stays at 0 after the press.
TEST_F (ProcessorMidiInputTest, controllerButtonsArePressedOnlyAtFullValue)
{
    proc.ccParamMap[20] = "rndtrig1";
    proc.ccParamMap[21] = "steparrow2";
    proc.publishCcParamMap (proc.paramProfile);

    // One block followed by one drain, so the press has taken full effect when this returns.
    const auto send = [this] (int cc, int value)
    {
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
        runBlock (in);
        proc.timerCallback (Proc::pollTimer);
    };
    // Counts the steps whose pitch is not 0. It relies on the 16 pitch parameters having
    // consecutive indices.
    const auto acidPitchesChanged = [this]
    {
        int changed = 0;
        for (int s = 0; s < 16; ++s)
            changed += valueAt (proc, ix::seq_pitch1 + s) != 0.0f ? 1 : 0;
        return changed;
    };

    send (20, 126);
    EXPECT_EQ (acidPitchesChanged(), 0);
    send (20, 127);
    // The pitches are random, so the check asks only that some of them changed.
    EXPECT_GT (acidPitchesChanged(), 0) << "row 0 of \"Acid\" randomised";
    EXPECT_EQ (valueAt (proc, ix::rndtrig1), 0.0f);

    // "Dark": the right arrow rotates the steps, but only while an editor is open.
    setParam (proc, "seq_mode", 1.0f);
    proc.setValueToValueTree (ix::darkseq_pitch1, 0.5f);
    send (21, 127);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1), 0.5f);

    // The caller owns the editor. As a local it is destroyed before the fixture's processor, which
    // it must not outlive.
    std::unique_ptr<juce::AudioProcessorEditor> editor (proc.createEditorIfNeeded());
    ASSERT_EQ (proc.getActiveEditor(), editor.get());
    send (21, 100);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1), 0.5f);
    send (21, 127);
    // The 0.5 has moved from the first step to the second, so one press rotates by one step.
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1), 0.0f);
    EXPECT_FLOAT_EQ (valueAt (proc, ix::darkseq_pitch1 + 1), 0.5f);
    EXPECT_EQ (valueAt (proc, ix::steparrow2), 0.0f);
}

// With step input on, notes fill grid steps instead of making triggers, even though the transpose
// and trigger switches are on. Only note-ons count: the eight on and off events write four steps.
TEST_F (ProcessorMidiInputTest, stepInputTakesNoteOnsOnlyAndWritesTheGrid)
{
    setParam (proc, "fx_tp_midictrl", 1.0f);
    setParam (proc, "miditrig_onoff", 1.0f);
    proc.ccParamMap[1] = "seq_shuffle";
    proc.publishCcParamMap (proc.paramProfile);
    proc.setStepInputOn (true);

    juce::MidiBuffer in;
    int pos = 0;
    for (int note : { 60, 61, 84, 35 })
    {
        in.addEvent (juce::MidiMessage::noteOn (2, note, 0.5f), pos++);
        in.addEvent (juce::MidiMessage::noteOff (2, note), pos++);
    }
    // Velocity 0 makes this a release, so it must not fill a fifth step; the position check of 4
    // below would catch it.
    in.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 0), pos++);
    in.addEvent (juce::MidiMessage::controllerEvent (1, 1, 0), pos++);
    runBlock (in);

    EXPECT_TRUE (takeTriggers (proc).empty()) << "no trigger while step input is on";

    proc.timerCallback (Proc::pollTimer);
    // Pitch and octave per step, where note = 48 + pitch + 12 * octave. So 61 is 48 + 1 + 12 and
    // 35 is 48 + 11 - 24. Note 84 is stored as pitch 12 in octave 2, not as pitch 0 in octave 3.
    const float expected[4][2] = { { 0, 1 }, { 1, 1 }, { 12, 2 }, { 11, -2 } };
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_EQ (valueAt (proc, ix::seq_pitch1 + s), expected[s][0]) << "step " << s + 1;
        EXPECT_EQ (valueAt (proc, ix::seq_oct1 + s), expected[s][1]) << "step " << s + 1;
    }
    EXPECT_EQ (proc.stepInputPosition.load(), 4);
    EXPECT_EQ (valueAt (proc, ix::seq_shuffle), 0.0f) << "controllers still work";

    // A mode without a grid drops the notes and keeps the position.
    setParam (proc, "seq_mode", 4.0f);
    in.clear();
    in.addEvent (juce::MidiMessage::noteOn (1, 70, 0.5f), 0);
    runBlock (in);
    proc.timerCallback (Proc::pollTimer);
    EXPECT_EQ (proc.stepInputPosition.load(), 4);

    // A new editor switches step input off.
    std::unique_ptr<juce::AudioProcessorEditor> editor (proc.createEditor());
    EXPECT_FALSE (proc.isStepInputOn());
    EXPECT_EQ (proc.stepInputPosition.load(), 0);
}

// Transpose is on and controller 0 is mapped, so well-formed versions of these events would fill
// the queues. Two messages lack their last byte, one has a data byte above 127, and the last is a
// system exclusive message.
TEST_F (ProcessorMidiInputTest, malformedEventsAreSkipped)
{
    setParam (proc, "fx_tp_midictrl", 1.0f);
    proc.ccParamMap[0] = "seq_shuffle";
    proc.publishCcParamMap (proc.paramProfile);

    const juce::uint8 shortNote[] = { 0x90, 60 };
    const juce::uint8 badData[] = { 0x90, 0xBC, 100 };
    const juce::uint8 shortCc[] = { 0xB0, 0 };
    juce::MidiBuffer in;
    in.addEvent (shortNote, 2, 0);
    in.addEvent (badData, 3, 1);
    in.addEvent (shortCc, 2, 2);
    in.addEvent (juce::MidiMessage::createSysExMessage ("\x01\x02", 2), 3);
    runBlock (in);

    EXPECT_TRUE (takeTriggers (proc).empty());
    Handler::CcChange change;
    EXPECT_FALSE (proc.getMidiInputHandler().popCcChange (change));
}

// Sends 1000 note-ons and 1000 controller events in one block, more than the queues take. Each
// queue must end up exactly full, with the surplus dropped.
TEST_F (ProcessorMidiInputTest, aFloodOfEventsIsCutToTheQueuesAndStillProcessed)
{
    setParam (proc, "fx_tp_midictrl", 1.0f);
    proc.ccParamMap[3] = "seq_shuffle";
    proc.publishCcParamMap (proc.paramProfile);

    juce::MidiBuffer in;
    for (int i = 0; i < 1000; ++i)
    {
        // i % 25 keeps every note within 60 to 84, so each one qualifies for a trigger.
        in.addEvent (juce::MidiMessage::noteOn (1, 60 + i % 25, 0.5f), i % blockSize);
        in.addEvent (juce::MidiMessage::controllerEvent (1, 3, i % 128), i % blockSize);
    }

    qmtest::AllocationCounter counter;
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    midi.addEvents (in, 0, -1, 0);
    proc.processBlock (audio, midi);
    EXPECT_EQ (counter.count(), 0u);

    EXPECT_EQ ((int) takeTriggers (proc).size(), Handler::triggerCapacity);
    int changes = 0;
    Handler::CcChange change;
    while (proc.getMidiInputHandler().popCcChange (change))
        ++changes;
    EXPECT_EQ (changes, Handler::ccCapacity);

    // The next block finds room again.
    in.clear();
    // The pops above emptied the queues, so a single note gets through again.
    in.addEvent (juce::MidiMessage::noteOn (1, 70, 0.5f), 0);
    runBlock (in);
    EXPECT_EQ (takeTriggers (proc).size(), 1u);
}

// Host events use channel 16 and the sequencer's use channel 1, which lets the output be told
// apart by channel.
TEST_F (ProcessorMidiInputTest, midiThruDecidesWhetherTheHostsEventsLeave)
{
    TestPlayHead head;
    proc.setPlayHead (&head);
    const auto fromHost = [] (const juce::MidiMessage& m) { return m.getChannel() == 16; };
    const auto isProgram = [] (const juce::MidiMessage& m) { return m.isProgramChange(); };
    const auto isNoteOn = [] (const juce::MidiMessage& m) { return m.isNoteOn(); };

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (16, 30, 0.5f), 5);
    in.addEvent (juce::MidiMessage::programChange (16, 9), 6);

    // Thru off: only the plug-in's own events; the program change waits.
    proc.midiThruOn = false;
    auto out = runBlock (in);
    head.advance (blockSize);
    EXPECT_EQ (countEvents (out, fromHost), 0);
    // The transport is playing from position 0, so the first step falls into this very block.
    EXPECT_GE (countEvents (out, isNoteOn), 1) << "the sequencer's first step";

    // Thru on: the host's events, the plug-in's, and the program change held back earlier.
    proc.midiThruOn = true;
    // The input is empty, so the one program change in the output must be the one held back, still
    // at its sample 6.
    out = runBlock ({});
    head.advance (blockSize);
    EXPECT_EQ (countEvents (out, isProgram), 1);
    for (const auto m : out)
        if (m.getMessage().isProgramChange())
            EXPECT_EQ (m.samplePosition, 6);

    int engineEvents = 0;
    for (int b = 0; b < 40; ++b)
    {
        out = runBlock (in);
        head.advance (blockSize);
        EXPECT_EQ (countEvents (out, [] (const juce::MidiMessage& m) { return m.isNoteOn() && m.getChannel() == 16; }), 1);
        // The host's own program change and, once more, the pending one.
        EXPECT_EQ (countEvents (out, isProgram), 2);
        // Summed over 40 blocks, 20480 samples in all, because a single block of 512 may hold no
        // sequencer event.
        engineEvents += countEvents (out, [] (const juce::MidiMessage& m) { return m.getChannel() == 1; });
    }
    EXPECT_GT (engineEvents, 0);

    // The head is a local and dies before the fixture's processor, which would otherwise keep a
    // dangling pointer.
    proc.setPlayHead (nullptr);
}

// Covers block lengths that differ from the prepared one: none, shorter and longer. The note sent
// with the empty block is not lost; it turns up as a trigger once a block with samples follows.
TEST_F (ProcessorMidiInputTest, emptyAndLongBlocks)
{
    // A block without samples sends nothing; its MIDI is sorted with the next block.
    setParam (proc, "fx_tp_midictrl", 1.0f);
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 0);
    auto out = runBlock (in, 0);
    EXPECT_EQ (out.getNumEvents(), 0);
    EXPECT_EQ (takeTriggers (proc).size(), 0u);
    runBlock ({}, 100);
    EXPECT_EQ (takeTriggers (proc).size(), 1u);

    // Longer than announced: played in pieces of the prepared length, with nothing prepared
    // again on the audio thread.
    runBlock ({}, 2048);
    EXPECT_EQ (proc.lastPreparedBlockLength, blockSize);
    EXPECT_EQ ((int) proc.getMainEngine().getProcessSpec().maximumBlockSize, blockSize);
}

// Bypass must release both the sequencer's notes and the host notes passed through. The host never
// sends a note-off for its note 20, so the release has to come from the plug-in.
TEST_F (ProcessorMidiInputTest, bypassEndsEveryNoteThatIsSounding)
{
    TestPlayHead head;
    proc.setPlayHead (&head);
    proc.midiThruOn = true;
    setParam (proc, "seq_gate", 1.0f);

    // Play until a note is sounding at the end of a block.
    std::array<int, 128> sounding {};
    // Keeps a count per note number, whatever the channel. Only real note-offs lower it, so an
    // all-notes-off controller would not satisfy the test, and an unmatched note-off is ignored so
    // that no count goes negative.
    const auto follow = [&] (const juce::MidiBuffer& out)
    {
        for (const auto m : out)
        {
            const auto msg = m.getMessage();
            if (msg.isNoteOn())
                ++sounding[(size_t) msg.getNoteNumber()];
            else if (msg.isNoteOff() && sounding[(size_t) msg.getNoteNumber()] > 0)
                --sounding[(size_t) msg.getNoteNumber()];
        }
    };
    const auto numSounding = [&] { int n = 0; for (int c : sounding) n += c; return n; };

    juce::MidiBuffer hostNote;
    hostNote.addEvent (juce::MidiMessage::noteOn (16, 20, 0.5f), 0);
    follow (runBlock (hostNote));
    head.advance (blockSize);
    // Stops as soon as the host's note and one more are sounding; after 8 further blocks the
    // assertion below reports the failure.
    for (int b = 0; b < 8 && numSounding() < 2; ++b)
    {
        follow (runBlock ({}));
        head.advance (blockSize);
    }
    ASSERT_GE (numSounding(), 2) << "a sequencer note and the host's note pass through";

    juce::AudioBuffer<float> audio (2, blockSize);
    // A non-zero sample, so that the silence check proves the bypassed block cleared the audio.
    audio.setSample (0, 0, 1.0f);
    juce::MidiBuffer midi;
    proc.processBlockBypassed (audio, midi);
    EXPECT_EQ (audio.getMagnitude (0, blockSize), 0.0f);
    follow (midi);
    EXPECT_EQ (numSounding(), 0);

    // Later bypassed blocks pass the host's MIDI as it came.
    juce::MidiBuffer passing;
    passing.addEvent (juce::MidiMessage::noteOn (16, 90, 0.5f), 3);
    midi = passing;
    proc.processBlockBypassed (audio, midi);
    ASSERT_EQ (midi.getNumEvents(), 1);
    follow (midi);

    // Out of bypass with thru off, the note that passed while bypassed ends before anything else.
    proc.midiThruOn = false;
    auto out = runBlock ({});
    // Fatal, because reading the first event of an empty buffer is not allowed.
    ASSERT_GE (out.getNumEvents(), 1);
    const auto first = (*out.begin()).getMessage();
    // Note 90 was passed on during bypass and its release can no longer come through with thru
    // off, so the plug-in has to send it, on the host's channel and ahead of its own events.
    EXPECT_TRUE (first.isNoteOff() && first.getNoteNumber() == 90 && first.getChannel() == 16);

    proc.setPlayHead (nullptr);
}
