/*
 * Feeds the processor irregular blocks and input directly, then inspects the MIDI and audio it
 * leaves in the buffers. The fixture holds one processor and a play head; a test that needs a
 * running transport attaches the head, and detaches it before it ends. Expected results come from
 * a second processor, from hand-worked event lists, or from counting which notes are still on.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "PlayingHost.h"
#include "TempHome.h"

#include <vector>

// What the processor does with a host that breaks the rules: blocks longer than it announced,
// calls of 0 samples, input events outside the block, more events than a host takes.
namespace
{
using Proc = Qmpelorin2AudioProcessor;
using Event = qmtest::MainEngineHarness::Event;
constexpr double rate = qmtest::PlayingHead::sampleRate;

class ProcessorHostRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With both timers stopped, their callbacks cannot mix work of their own into what a test
        // observes.
        proc.stopTimer (Proc::pollTimer);
        proc.stopTimer (Proc::displayTimer);
    }

    // One block of n samples with the given input; returns what left the plug-in.
    juce::MidiBuffer run (int n, const juce::MidiBuffer& in = {})
    {
        juce::AudioBuffer<float> audio (2, n);
        juce::MidiBuffer midi (in);
        proc.processBlock (audio, midi);
        head.samples += n;
        return midi;
    }

    // Member order matters: the temporary home exists before the processor is built and outlives
    // it, while the head is destroyed before the processor and so must not stay attached.
    qmtest::TempHome home;
    Proc proc;
    qmtest::PlayingHead head;
};

// Sample positions of one channel's events in buffer order. Messages without a channel report 0
// and are left out.
std::vector<int> positionsOf (const juce::MidiBuffer& midi, int channel)
{
    std::vector<int> positions;
    for (const auto m : midi)
        if (m.getMessage().getChannel() == channel)
            positions.push_back (m.samplePosition);
    return positions;
}
} // namespace

TEST_F (ProcessorHostRulesTest, longerBlocksThanAnnouncedPlayAsAnnouncedOnesAndWriteOnlyTheirAnnouncedAudio)
{
    // 4096-sample blocks after announcing 512 give the MIDI that 512-sample blocks give, with
    // the engine prepared once, and leave the audio past 512 samples alone: in the VST3
    // wrapper that memory is not the block's.
    proc.setPlayHead (&head);
    proc.prepareToPlay (rate, 512);
    Proc other;
    // The reference covers the same 32768 samples in 64 blocks of 512, where the loop below uses 8
    // blocks of 4096.
    const auto expected = qmtest::renderProcessor (other, 8 * 4096, 512);

    std::vector<Event> got;
    juce::AudioBuffer<float> audio (2, 4096);
    juce::MidiBuffer midi;

    for (int b = 0; b < 8; ++b)
    {
        audio.clear();
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch, 512), 0.25f, 4096 - 512);
        // A lone sample inside the announced range, and 0.25 throughout the tail, tell the two
        // apart: the first must be gone after the call, the second untouched.
        audio.setSample (0, 0, 1.0f);

        midi.clear();
        proc.processBlock (audio, midi);

        // Positions are relative to the block, so the block's start is added to compare with the
        // reference's absolute samples.
        for (const auto m : midi)
            got.push_back ({ b * 4096 + m.samplePosition, m.getMessage() });
        head.samples += 4096;

        EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
        EXPECT_EQ (audio.getMagnitude (0, 512, 4096 - 512), 0.25f);
        EXPECT_EQ (audio.getMagnitude (1, 512, 4096 - 512), 0.25f);
    }

    EXPECT_EQ (proc.lastPreparedBlockLength, 512);
    EXPECT_EQ ((int) proc.getMainEngine().getProcessSpec().maximumBlockSize, 512);
    ASSERT_GT (expected.size(), 8u);
    ASSERT_EQ (got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ (got[i].sample, expected[i].sample) << i;
        EXPECT_TRUE (got[i].message.getDescription() == expected[i].message.getDescription()) << i;
    }

    proc.setPlayHead (nullptr);
}

TEST_F (ProcessorHostRulesTest, aZeroSampleCallSendsNothingAndItsInputArrivesAtTheNextBlocksFirstSample)
{
    proc.prepareToPlay (rate, 512);
    qmtest::setParam (proc, "fx_tp_midictrl", 1.0f);   // notes 60 to 84 transpose

    for (const bool thru : { false, true })
    {
        SCOPED_TRACE (thru);
        proc.midiThruOn = thru;

        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (16, 64, 0.5f), 0);
        in.addEvent (juce::MidiMessage::programChange (16, 3), 0);
        EXPECT_TRUE (run (0, in).isEmpty());
        EXPECT_TRUE (run (0, {}).isEmpty()) << "a second call without samples";

        HostNoteTrigger t;
        // In the second pass this also shows that the first left no trigger in the queue.
        EXPECT_FALSE (proc.getMidiInputHandler().popTrigger (t)) << "sorted with the next block, not before";

        juce::MidiBuffer own;
        own.addEvent (juce::MidiMessage::noteOn (16, 20, 0.5f), 0);
        const auto out = run (512, own);

        ASSERT_TRUE (proc.getMidiInputHandler().popTrigger (t));
        EXPECT_EQ (t.note, 64);
        EXPECT_EQ (t.samplePos, 0);

        // With thru the held events lead the block, in their order, then the block's own.
        std::vector<int> notes;
        // A program change is recorded as -1, because its data byte, 3 here, would otherwise read
        // as note 3.
        for (const auto m : out)
            if (m.getMessage().getChannel() == 16 && m.samplePosition == 0)
                notes.push_back (m.getMessage().isProgramChange() ? -1 : m.getMessage().getNoteNumber());
        if (thru)
            EXPECT_EQ (notes, (std::vector<int> { 64, -1, 20, -1 })) << "the program change passes once more";
        else
            EXPECT_TRUE (notes.empty());
    }
}

TEST_F (ProcessorHostRulesTest, inputOutsideTheBlockIsPlacedAtItsNearestEdge)
{
    proc.prepareToPlay (rate, 512);
    proc.midiThruOn = true;

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (16, 1, 0.5f), -100);
    in.addEvent (juce::MidiMessage::noteOn (16, 2, 0.5f), -1);
    in.addEvent (juce::MidiMessage::noteOn (16, 3, 0.5f), 0);
    in.addEvent (juce::MidiMessage::noteOff (16, 3), 300);
    in.addEvent (juce::MidiMessage::noteOff (16, 1), 512);
    in.addEvent (juce::MidiMessage::noteOff (16, 2), 100000);

    const auto out = run (512, in);

    // The last sample of a 512-sample block is 511, so 512 and 100000 both land there, while -100
    // and -1 land on 0.
    EXPECT_EQ (positionsOf (out, 16), (std::vector<int> { 0, 0, 0, 300, 511, 511 }));
    std::vector<int> order;
    for (const auto m : out)
        if (m.getMessage().getChannel() == 16)
            order.push_back (m.getMessage().getNoteNumber());
    // Events moved to the same edge must keep their order: at sample 0 that is 1, 2, then 3, which
    // was there already.
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 3, 1, 2 }));
}

TEST_F (ProcessorHostRulesTest, thruAndAStopNeverHandTheHostMoreThanItTakesNorLeaveANoteOn)
{
    // 1000 note pairs on channels 2 to 15 in every 4096-sample block, the sequencer playing
    // on channel 1, and the transport stopping halfway: its 128 note-offs overfill a block.
    proc.setPlayHead (&head);
    proc.prepareToPlay (rate, 4096);
    proc.midiThruOn = true;

    std::array<std::array<int, 128>, 16> sounding {};
    juce::Random random (3);
    std::vector<std::array<int, 3>> pending;   // absolute sample, channel, key
    // Per channel and key, the absolute sample at which its latest note ends. It keeps two notes
    // from overlapping on one key, which would make the count of sounding notes ambiguous.
    std::array<std::array<int, 128>, 16> busyUntil {};
    int most = 0;

    for (int b = 0; b < 24; ++b)
    {
        const int start = b * 4096;
        // Blocks 0 to 19 start notes and the last four start none, which leaves room for carried
        // events to go out.
        const bool starting = b < 20;
        juce::MidiBuffer in;

        for (int i = 0; starting && i < 1000; ++i)
        {
            // On a key that is free by then.
            const int t = start + random.nextInt (4096);
            // If 32 random picks find no free key, this pair is skipped.
            for (int attempt = 0; attempt < 32; ++attempt)
            {
                const int ch = 2 + random.nextInt (14), key = random.nextInt (128);
                auto& busy = busyUntil[(size_t) ch - 1][(size_t) key];
                if (busy >= t)
                    continue;
                // A note lasts 1 to 4096 samples, so it ends in this block or the next.
                busy = t + 1 + random.nextInt (4096);
                in.addEvent (juce::MidiMessage::noteOn (ch, key, 0.5f), t - start);
                pending.push_back ({ busy, ch, key });
                break;
            }
        }

        for (auto it = pending.begin(); it != pending.end();)
        {
            // Sends the note-offs due in this block and keeps the rest. A note starting at 15000
            // in block 3 and ending at 18000 waits, then goes out in block 4 at 18000 - 16384 =
            // 1616.
            if ((*it)[0] < start + 4096 || ! starting)
            {
                in.addEvent (juce::MidiMessage::noteOff ((*it)[1], (*it)[2]), juce::jmin (4095, (*it)[0] - start));
                it = pending.erase (it);
            }
            else
            {
                ++it;
            }
        }

        head.playing = b < 10;
        const auto out = run (4096, in);
        most = juce::jmax (most, out.getNumEvents());

        for (const auto m : out)
        {
            const auto msg = m.getMessage();
            auto& count = sounding[(size_t) msg.getChannel() - 1][(size_t) msg.getNoteNumber()];
            if (msg.isNoteOn())
                ++count;
            else if (msg.isNoteOff() && count > 0)
                --count;
        }
    }

    int left = 0;
    for (const auto& channel : sounding)
        for (int c : channel)
            left += c;

    EXPECT_EQ (left, 0);
    // Equality shows both that no block went over the limit and that the limit was really reached.
    EXPECT_EQ (most, MidiOutputPacer::maxEventsPerBlock) << "the stop's block was over-full";
    EXPECT_GT (proc.getOutputPacer().getNumCarried(), 0u);
    EXPECT_EQ (proc.getOutputPacer().getNumDropped(), 0u);
    // Together with the two counts above: events were held back, none was lost, and none is still
    // queued after the last block.
    EXPECT_EQ (proc.getOutputPacer().getNumWaiting(), 0);
    proc.setPlayHead (nullptr);
}

TEST_F (ProcessorHostRulesTest, theRuleBreakingPathsAllocateNothingOncePrepared)
{
    // Long blocks in pieces, full blocks with events carried, 0-sample calls with input,
    // events outside the block, thru on; the host's buffer has room, as a wrapper's keeps it.
    proc.setPlayHead (&head);
    proc.prepareToPlay (rate, 512);
    proc.midiThruOn = true;
    qmtest::setParam (proc, "fx_tp_midictrl", 1.0f);

    juce::MidiBuffer dense;
    // The 1100 pairs use distinct keys, 14 channels for each key number from 0 to 78. Their events
    // reach sample 2599, so they fit a 4096-sample block but run far past the end of a 333-sample
    // one.
    for (int i = 0; i < 1100; ++i)
    {
        dense.addEvent (juce::MidiMessage::noteOn (2 + i % 14, i / 14, 0.5f), i);
        dense.addEvent (juce::MidiMessage::noteOff (2 + i % 14, i / 14), 1500 + i);
    }
    dense.addEvent (juce::MidiMessage::noteOn (16, 70, 0.5f), -20);
    dense.addEvent (juce::MidiMessage::noteOff (16, 70), 5000);

    juce::MidiBuffer held;
    held.addEvent (juce::MidiMessage::noteOn (16, 62, 0.5f), 0);

    juce::AudioBuffer<float> audio (2, 4096), none (2, 0);
    juce::MidiBuffer midi;
    // Reserved up front, so that refilling the buffer in the loop does not itself allocate and
    // spoil the count.
    midi.ensureSize (1 << 16);

    const auto block = [&] (int b)
    {
        midi.clear();
        midi.addEvents (held, 0, -1, 0);
        proc.processBlock (none, midi);

        midi.clear();
        // The length of -1 sets no upper end, so events beyond the block are handed over too.
        midi.addEvents (dense, 0, -1, 0);
        // Six blocks playing, then two stopped, so each round of eight contains a stop and the
        // next one a restart.
        head.playing = b % 8 < 6;
        // The last argument keeps the existing memory when the buffer shrinks to 333, so growing
        // back to 4096 needs no new allocation.
        audio.setSize (2, b % 3 == 0 ? 4096 : 333, false, false, true);
        proc.processBlock (audio, midi);
        head.samples += audio.getNumSamples();
    };

    // One uncounted round goes through both block sizes and a stop, so that one-time allocations
    // are over before counting starts.
    for (int b = 0; b < 8; ++b)
        block (b);

    qmtest::AllocationCounter counter;
    for (int b = 8; b < 40; ++b)
        block (b);
    EXPECT_EQ (counter.count(), 0u);

    // Without carried events the full-block path would not have run, and a count of 0 would say
    // nothing about it.
    EXPECT_GT (proc.getOutputPacer().getNumCarried(), 0u);
    proc.setPlayHead (nullptr);
}
