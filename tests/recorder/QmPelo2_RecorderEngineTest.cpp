#include "recorder/QmPelo2_RecorderEngine.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Drives the recorder the way the main engine does: blocks of final output with the master
// clock's per-sample phases and the host position at each block start.
class RecorderRig
{
public:
    struct Timed
    {
        int sample;    // within the block
        juce::MidiMessage message;
    };

    explicit RecorderRig (int bars, double bpm = 120.0, double sampleRate = 48000.0, int maxBlock = 4096)
        : sampleRate (sampleRate), bpm (bpm), maxBlock (maxBlock)
    {
        data.createParamMap();
        data.isContain ("record_leng", (float) bars);
        phase = juce::dsp::AudioBlock<double> (phaseStorage, 1, (size_t) maxBlock);
        phase.fill (0.5);
        midi.ensureSize (4096);
        recorder.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
        recorder.setBpm (bpm);
    }

    void armAndStart()
    {
        data.isArmed.store (true);
        recorder.reset();
    }

    double ppqNow() const { return startPpq + (double) samples * bpm / 60.0 / sampleRate; }

    // One block; the clock is -1 before negativeUntil. A host position of 0 or more
    // replaces the one the rig keeps.
    void block (int n, const std::vector<Timed>& events = {}, int negativeUntil = 0, double hostPpq = -1.0)
    {
        midi.clear();

        for (const auto& e : events)
            midi.addEvent (e.message, e.sample);

        runFilledBlock (n, negativeUntil, hostPpq);
    }

    // The block's MIDI already in `midi`: the path the allocation test measures.
    void runFilledBlock (int n, int negativeUntil = 0, double hostPpq = -1.0)
    {
        if (negativeUntil != phaseNegativeUntil)
        {
            for (int i = 0; i < maxBlock; ++i)
                phase.setSample (0, i, i < negativeUntil ? -1.0 : 0.5);

            phaseNegativeUntil = negativeUntil;
        }

        recorder.processBlock (midi, phase, false, 0, 0, hostPpq >= 0.0 ? hostPpq : ppqNow(), n);
        samples += n;
    }

    // Blocks of up to blockSize samples until the absolute sample position `until`.
    void runTo (juce::int64 until, int blockSize = 512)
    {
        while (samples < until)
            block ((int) juce::jmin ((juce::int64) blockSize, until - samples));
    }

    // A block that puts one event exactly at an absolute tick (at 120 BPM and 48 kHz a tick
    // lasts 25 samples).
    void eventAtTick (double tick, const juce::MidiMessage& m)
    {
        const auto at = (juce::int64) std::llround (tick / recorder.getTicksPerSample());
        runTo (at);
        block (1, { { 0, m } });
    }

    MidiRecData data;
    QmPelo2_RecorderEngine recorder { data };
    double sampleRate;
    double bpm;
    double startPpq = 0.0;
    int maxBlock;
    int phaseNegativeUntil = 0;
    juce::int64 samples = 0;
    juce::MidiBuffer midi;
    juce::HeapBlock<char> phaseStorage;
    juce::dsp::AudioBlock<double> phase;
};

juce::MidiMessage on (int note, int channel = 1) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100); }
juce::MidiMessage off (int note, int channel = 1) { return juce::MidiMessage::noteOff (channel, note); }

struct NoteEvent
{
    double tick;
    bool isOn;
    int channel;
    int note;
};

std::vector<NoteEvent> notesOf (const juce::MidiMessageSequence& s)
{
    std::vector<NoteEvent> out;

    for (const auto* e : s)
        if (e->message.isNoteOnOrOff())
            out.push_back ({ e->message.getTimeStamp(), e->message.isNoteOn(), e->message.getChannel(),
                             e->message.getNoteNumber() });

    return out;
}

// Every note-on needs a note-off after it, per channel and note, in time order.
int countUnclosedNotes (const juce::MidiMessageSequence& s)
{
    std::map<std::pair<int, int>, int> open;

    for (const auto& n : notesOf (s))
    {
        auto& count = open[{ n.channel, n.note }];
        count = n.isOn ? count + 1 : juce::jmax (0, count - 1);
    }

    int total = 0;

    for (const auto& [key, count] : open)
        total += count;

    return total;
}

bool isInTimeOrder (const juce::MidiMessageSequence& s)
{
    for (int i = 1; i < s.getNumEvents(); ++i)
        if (s.getEventTime (i) < s.getEventTime (i - 1))
            return false;

    return true;
}
} // namespace

TEST (QmPelo2_RecorderEngine, takeBoundsAndTempoFollowLengthAndTempo)
{
    struct Case
    {
        int bars;
        double bpm;
        double noteOnEnd;
        double stop;
        int micros;
    };

    const Case cases[] = {
        { 1, 120.0, 3818.88, 3838.848, 500000 },
        { 0, 120.0, 491498.88, 491519.616, 500000 },
        { 128, 120.0, 491498.88, 491518.848, 500000 },
        { 2, 10.0, 7658.88, 7678.848, 6000000 },
        { 1, 7.0, 3818.88, 3838.848, 6000000 },
        { 1, 90.0, 3818.88, 3838.848, 666666 },
    };

    for (const auto& c : cases)
    {
        RecorderRig rig (c.bars, c.bpm);
        rig.armAndStart();
        EXPECT_NEAR (rig.recorder.getNoteOnEndTick(), c.noteOnEnd, 1e-6) << c.bars;
        EXPECT_NEAR (rig.recorder.getStopTick(), c.stop, 1e-6) << c.bars;

        // Six seconds per beat at 10 BPM or less.
        const double secondsPerBeat = c.bpm > 10.0 ? 60.0 / c.bpm : 6.0;
        EXPECT_NEAR (rig.recorder.getTicksPerSample(), 960.0 / (48000.0 * secondsPerBeat), 1e-12);

        rig.block (64);
        rig.recorder.handOverTake();
        const auto take = rig.recorder.getExportSequence();
        ASSERT_GE (take.getNumEvents(), 1);
        ASSERT_TRUE (take.getEventPointer (0)->message.isTempoMetaEvent());
        EXPECT_EQ (juce::roundToInt (take.getEventPointer (0)->message.getTempoSecondsPerQuarterNote() * 1e6), c.micros)
            << c.bpm;
    }
}

TEST (QmPelo2_RecorderEngine, oneBarTakeKeepsItsBoundsAndClosesHeldNotesBeforeTheBarEnd)
{
    RecorderRig rig (1);
    rig.armAndStart();
    EXPECT_EQ (rig.data.recStateShared.load(), 1);

    rig.eventAtTick (0.0, on (40));
    rig.eventAtTick (3000.0, on (50));
    rig.eventAtTick (3700.0, on (60));
    rig.eventAtTick (3818.0, on (62));     // the last note-on that counts
    rig.eventAtTick (3819.0, on (64));     // too close to the end: dropped
    rig.eventAtTick (3830.0, off (60));
    rig.eventAtTick (3838.0, off (64));    // its note-on was dropped, the note-off was sent

    EXPECT_TRUE (rig.recorder.isTakeRunning());

    // No further event: the take still ends at its length.
    rig.runTo (96000);
    EXPECT_FALSE (rig.recorder.isTakeRunning());
    EXPECT_TRUE (rig.data.isTakeReady.load());
    EXPECT_FALSE (rig.data.isArmed.load()) << "a completed take needs a new arming";
    EXPECT_EQ (rig.data.recStateShared.load(), 0);

    const auto take = rig.recorder.getExportSequence();
    EXPECT_TRUE (isInTimeOrder (take));
    EXPECT_EQ (countUnclosedNotes (take), 0);

    std::vector<std::pair<int, bool>> expected {
        { 40, true }, { 50, true }, { 60, true }, { 62, true },
        { 40, false }, { 50, false }, { 62, false },    // closing note-offs, in note order
        { 60, false }, { 64, false }
    };
    const auto notes = notesOf (take);
    ASSERT_EQ (notes.size(), expected.size());

    for (size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ (notes[i].note, expected[i].first) << i;
        EXPECT_EQ (notes[i].isOn, expected[i].second) << i;
    }

    EXPECT_NEAR (notes[3].tick, 3818.0, 0.05);
    EXPECT_NEAR (notes[4].tick, 3828.0, 1e-3);   // floor (3838.848) - 10
    EXPECT_NEAR (notes[8].tick, 3838.0, 0.05);

    for (const auto* e : take)
        EXPECT_LT (e->message.getTimeStamp(), rig.recorder.getStopTick());
}

TEST (QmPelo2_RecorderEngine, everyOpenedNoteIsClosedWhateverEndsTheTake)
{
    // Overlapping notes, repeated note-ons of one pitch and notes on two channels, all
    // still open when the take ends.
    const std::vector<std::pair<double, juce::MidiMessage>> script {
        { 100.0, on (60) }, { 200.0, on (64) }, { 300.0, off (60) },            // 64 overlaps 60
        { 400.0, on (67) }, { 500.0, on (67) }, { 600.0, on (67) }, { 700.0, off (67) },
        { 800.0, on (48, 2) }, { 900.0, on (72) }
    };

    enum class Ending { length, transportStop, takeBeforeLength };

    for (auto ending : { Ending::length, Ending::transportStop, Ending::takeBeforeLength })
    {
        RecorderRig rig (ending == Ending::length ? 1 : 4);
        rig.armAndStart();

        for (const auto& [tick, m] : script)
            rig.eventAtTick (tick, m);

        if (ending == Ending::length)
            rig.runTo (96000);
        else if (ending == Ending::transportStop)
            rig.recorder.handOverTake();    // what the main engine does when the transport stops
        else
            rig.runTo (40000);

        if (ending == Ending::takeBeforeLength)
        {
            // Still running: nothing handed over yet, then the stop ends it.
            EXPECT_TRUE (rig.recorder.isTakeRunning());
            EXPECT_FALSE (rig.data.isTakeReady.load());
            rig.recorder.handOverTake();
        }

        EXPECT_TRUE (rig.data.isTakeReady.load());
        EXPECT_FALSE (rig.data.isArmed.load());
        EXPECT_EQ (rig.data.recStateShared.load(), 0);

        auto take = rig.recorder.getExportSequence();
        EXPECT_TRUE (isInTimeOrder (take));
        EXPECT_EQ (countUnclosedNotes (take), 0) << (int) ending;

        // Closing note-offs: 64 once, 67 twice (three note-ons, one note-off), 48 on channel 2, 72.
        const auto notes = notesOf (take);
        int closing67 = 0, closingAll = 0;

        for (const auto& n : notes)
        {
            if (! n.isOn && n.tick > 900.0)
            {
                ++closingAll;
                closing67 += n.note == 67 ? 1 : 0;
            }
        }

        EXPECT_EQ (closing67, 2);
        EXPECT_EQ (closingAll, 5);

        // Each closing note-off lies after its note-on; a stopped take closes where it stopped.
        const double closeAt = ending == Ending::length ? 3828.0 : rig.samples * rig.recorder.getTicksPerSample();
        EXPECT_NEAR (notes.back().tick, closeAt, 0.1);

        take.updateMatchedPairs();

        for (int i = 0; i < take.getNumEvents(); ++i)
            if (take.getEventPointer (i)->message.isNoteOn())
                EXPECT_NE (take.getEventPointer (i)->noteOffObject, nullptr) << i;
    }
}

TEST (QmPelo2_RecorderEngine, ticksCountQuarterNotesAcrossTempoChangesAndFollowTheHostBeat)
{
    // 120 BPM for one beat, then 60 BPM: the next beat starts 48000 samples later.
    {
        RecorderRig rig (4);
        rig.armAndStart();
        rig.eventAtTick (0.0, on (60));
        rig.runTo (24000);
        rig.recorder.setBpm (60.0);
        rig.bpm = 60.0;
        rig.startPpq = 1.0 - 24000.0 / 48000.0;    // keeps ppqNow on the host's beat grid
        rig.runTo (24000 + 48000);
        rig.block (1, { { 0, off (60) } });
        rig.recorder.handOverTake();

        const auto notes = notesOf (rig.recorder.getExportSequence());
        ASSERT_EQ (notes.size(), 2u);
        EXPECT_NEAR (notes[1].tick, 1920.0, 0.1) << "the second beat ends two quarters in";
    }

    // The counter keeps its whole beats and takes its phase within the beat from the host,
    // except near a beat boundary.
    struct Case
    {
        double hostPpq;
        double expectedTick;
    };

    const Case cases[] = {
        { 7.5, 1440.0 },     // snaps to the middle of its current beat (the second)
        { 0.1, 1248.0 },     // at the window's edges: runs on (1.3 beats)
        { 0.9, 1248.0 },
        { 7.05, 1248.0 },
        { 3.25, 1200.0 },
    };

    for (const auto& c : cases)
    {
        RecorderRig rig (4);
        rig.armAndStart();
        rig.runTo (31200);    // 1.3 beats
        rig.block (1, { { 0, on (60) } }, 0, c.hostPpq);
        rig.recorder.handOverTake();

        const auto notes = notesOf (rig.recorder.getExportSequence());
        ASSERT_FALSE (notes.empty());
        EXPECT_NEAR (notes[0].tick, c.expectedTick, 1e-3) << c.hostPpq;
    }
}

TEST (QmPelo2_RecorderEngine, takeStartsOnTheHostBeatAndWhenTheClockTurnsNonNegative)
{
    struct Case
    {
        double startPpq;
        int negativeUntil;
        int eventSample;
        double expectedTick;
    };

    const Case cases[] = {
        { 0.0, 0, 100, 4.0 },
        { 0.0, 200, 300, 4.0 },        // placed relative to the first non-negative sample
        { 2.5, 0, 0, 480.0 },          // half a beat into the host's beat
        { 3.95, 0, 1200, 0.0 },        // just short of a beat: the beat at 4 is the origin
        { 3.95, 0, 1300, 4.0 },
    };

    for (const auto& c : cases)
    {
        RecorderRig rig (1);
        rig.startPpq = c.startPpq;
        rig.armAndStart();
        rig.block (2048, { { c.eventSample, on (60) } }, c.negativeUntil);
        rig.recorder.handOverTake();

        const auto notes = notesOf (rig.recorder.getExportSequence());
        ASSERT_EQ (notes.size(), 2u) << c.startPpq;
        EXPECT_NEAR (notes[0].tick, c.expectedTick, 0.01) << c.startPpq << " " << c.eventSample;
    }

    // A block whose clock is still negative throughout changes nothing.
    RecorderRig rig (1);
    rig.armAndStart();
    rig.block (512, { { 10, on (60) } }, 512);
    rig.block (512, { { 0, on (62) } });
    rig.recorder.handOverTake();
    const auto notes = notesOf (rig.recorder.getExportSequence());
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0].note, 62);
    EXPECT_NEAR (notes[0].tick, 512 * 0.04, 1e-6) << "the first block that counts starts on the host's beat";
}

TEST (QmPelo2_RecorderEngine, armingDecidesWhetherATakeIsHandedOver)
{
    // Disarmed during the take: it runs out unseen and the export stays empty.
    {
        RecorderRig rig (1);
        rig.armAndStart();
        rig.eventAtTick (10.0, on (60));
        rig.data.isArmed.store (false);
        rig.runTo (100000);
        EXPECT_FALSE (rig.recorder.isTakeRunning());
        EXPECT_FALSE (rig.data.isTakeReady.load());
        EXPECT_EQ (rig.recorder.getExportSequence().getNumEvents(), 0);
    }

    // Armed while the transport plays outside a take: the next block disarms, nothing to hand over.
    {
        RecorderRig rig (1);
        rig.recorder.reset();
        EXPECT_EQ (rig.data.recStateShared.load(), 1);
        rig.block (256);
        rig.data.isArmed.store (true);
        rig.block (256, { { 0, on (60) } });
        EXPECT_FALSE (rig.data.isArmed.load());
        EXPECT_FALSE (rig.data.isTakeReady.load());
        EXPECT_EQ (rig.recorder.getExportSequence().getNumEvents(), 0);
    }

    // A new take withdraws the previous export; two reads of one export agree.
    {
        RecorderRig rig (1);
        rig.armAndStart();
        rig.eventAtTick (0.0, on (60));
        rig.runTo (96000);
        ASSERT_TRUE (rig.data.isTakeReady.load());
        const auto first = rig.recorder.getExportSequence();
        const auto again = rig.recorder.getExportSequence();
        EXPECT_EQ (first.getNumEvents(), 3);
        EXPECT_EQ (again.getNumEvents(), first.getNumEvents());

        rig.armAndStart();
        EXPECT_FALSE (rig.data.isTakeReady.load());
        EXPECT_EQ (rig.recorder.getExportSequence().getNumEvents(), 0);

        rig.samples = 0;
        rig.eventAtTick (0.0, on (70));
        rig.recorder.handOverTake();
        const auto second = notesOf (rig.recorder.getExportSequence());
        ASSERT_EQ (second.size(), 2u);
        EXPECT_EQ (second[0].note, 70) << "nothing of the first take is left";
    }
}

TEST (QmPelo2_RecorderEngine, keepsOnlyChannelMessagesAsSent)
{
    RecorderRig rig (1);
    rig.armAndStart();

    const juce::uint8 sysexData[] = { 0x7e, 0x01, 0x02 };
    rig.block (512, {
        { 0, juce::MidiMessage::controllerEvent (3, 74, 20) },
        { 1, juce::MidiMessage::pitchWheel (3, 9000) },
        { 2, juce::MidiMessage::programChange (5, 7) },
        { 3, juce::MidiMessage::midiClock() },
        { 4, juce::MidiMessage::createSysExMessage (sysexData, 3) },
        { 5, juce::MidiMessage::noteOn (4, 61, (juce::uint8) 90) },
        { 6, juce::MidiMessage::noteOn (4, 61, (juce::uint8) 0) },
    });
    rig.recorder.handOverTake();

    const auto take = rig.recorder.getExportSequence();
    ASSERT_EQ (take.getNumEvents(), 6);
    EXPECT_TRUE (take.getEventPointer (1)->message.isControllerOfType (74));
    EXPECT_EQ (take.getEventPointer (1)->message.getControllerValue(), 20);
    EXPECT_EQ (take.getEventPointer (2)->message.getPitchWheelValue(), 9000);
    EXPECT_EQ (take.getEventPointer (3)->message.getProgramChangeNumber(), 7);
    EXPECT_EQ (take.getEventPointer (4)->message.getVelocity(), 90);
    EXPECT_TRUE (take.getEventPointer (5)->message.isNoteOff()) << "a note-on of velocity 0 ends the note";
    EXPECT_EQ (countUnclosedNotes (take), 0);
}

TEST (QmPelo2_RecorderEngine, fullStorageEndsTheTakeWithItsNotesClosed)
{
    RecorderRig rig (0);
    rig.armAndStart();
    rig.block (1, { { 0, on (60) }, { 0, on (64, 2) } });

    // Controllers until the storage is full, a few per block and more than it can hold.
    std::vector<RecorderRig::Timed> burst;

    for (int i = 0; i < 64; ++i)
        burst.push_back ({ i * 8, juce::MidiMessage::controllerEvent (1, 1, i) });

    int blocks = 0;

    while (rig.recorder.isTakeRunning() && blocks < 2 * QmPelo2_RecorderEngine::takeCapacity / 64)
    {
        rig.block (512, burst);
        ++blocks;
    }

    EXPECT_FALSE (rig.recorder.isTakeRunning());
    EXPECT_TRUE (rig.data.isTakeReady.load());
    EXPECT_FALSE (rig.data.isArmed.load());

    const auto take = rig.recorder.getExportSequence();
    EXPECT_EQ (take.getNumEvents(), QmPelo2_RecorderEngine::takeCapacity + 1) << "full, plus the tempo event";
    EXPECT_EQ (countUnclosedNotes (take), 0);
    EXPECT_TRUE (take.getEventPointer (take.getNumEvents() - 1)->message.isNoteOff());
    EXPECT_TRUE (isInTimeOrder (take));
}

TEST (QmPelo2_RecorderEngine, longestTakeAtTheSlowestTempoEndsAtItsLengthWithoutEvents)
{
    // 128 bars at 10 BPM and 768 kHz pass more samples than a 32-bit counter holds.
    RecorderRig rig (0, 10.0, 768000.0, 65536);
    rig.armAndStart();
    rig.block (16, { { 0, on (60) } });

    const double tps = rig.recorder.getTicksPerSample();
    const auto endSample = (juce::int64) std::ceil (rig.recorder.getStopTick() / tps);
    ASSERT_GT (endSample, (juce::int64) std::numeric_limits<int>::max());

    while (rig.recorder.isTakeRunning() && rig.samples < endSample + 65536)
        rig.block (65536);

    EXPECT_FALSE (rig.recorder.isTakeRunning());
    EXPECT_GE (rig.samples, endSample);
    EXPECT_LT (rig.samples, endSample + 65536) << "ends in the block that reaches the stop tick";
    EXPECT_TRUE (rig.data.isTakeReady.load());

    const auto notes = notesOf (rig.recorder.getExportSequence());
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_NEAR (notes[1].tick, std::floor (rig.recorder.getStopTick()) - 10.0, 0.05);
}

TEST (QmPelo2_RecorderEngine, recordingAndHandingOverAllocateNothing)
{
    RecorderRig rig (1);
    std::vector<juce::MidiBuffer> blocks (200);

    for (size_t b = 0; b < blocks.size(); ++b)
    {
        blocks[b].ensureSize (1024);
        blocks[b].addEvent (on (36 + (int) (b % 40)), 10);
        blocks[b].addEvent (juce::MidiMessage::controllerEvent (1, 7, (int) b % 128), 100);
        blocks[b].addEvent (off (36 + (int) (b % 40)), 400);
    }

    rig.data.isArmed.store (true);
    rig.midi.ensureSize (4096);

    qmtest::AllocationCounter counter;
    rig.recorder.reset();

    for (size_t b = 0; b < blocks.size() && rig.recorder.isTakeRunning(); ++b)
    {
        rig.midi.swapWith (blocks[b]);
        rig.runFilledBlock (512);
        rig.midi.swapWith (blocks[b]);
    }

    rig.data.isArmed.store (true);
    rig.recorder.reset();
    rig.midi.swapWith (blocks[0]);
    rig.runFilledBlock (512);
    rig.midi.swapWith (blocks[0]);
    rig.recorder.handOverTake();
    EXPECT_EQ (counter.count(), 0u);

    EXPECT_TRUE (rig.data.isTakeReady.load());
}
