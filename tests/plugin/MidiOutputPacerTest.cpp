#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "plugin/MidiOutputPacer.h"

#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr int cap = MidiOutputPacer::maxEventsPerBlock;

juce::MidiMessage on (int channel, int key) { return juce::MidiMessage::noteOn (channel, key, (juce::uint8) 100); }
juce::MidiMessage off (int channel, int key) { return juce::MidiMessage::noteOff (channel, key); }

// What an instrument behind the host would make of the blocks: notes sounding per channel and
// key, note-offs that found nothing to end, and the biggest block.
struct Receiver
{
    void take (const juce::MidiBuffer& block)
    {
        most = juce::jmax (most, block.getNumEvents());

        for (const auto m : block)
        {
            const auto msg = m.getMessage();
            ++events;
            auto& count = sounding[(size_t) msg.getChannel() - 1][(size_t) msg.getNoteNumber()];

            if (msg.isNoteOn())
                ++count;
            else if (msg.isNoteOff() && count > 0)
                --count;
            else if (msg.isNoteOff())
                ++stray;
        }
    }

    int left() const
    {
        int n = 0;
        for (const auto& channel : sounding)
            for (int c : channel)
                n += c;
        return n;
    }

    std::array<std::array<int, 128>, 16> sounding {};
    int stray = 0, most = 0, events = 0;
};

// Paces a block, then empty blocks until nothing waits; the receiver gets them all.
void paceAndDrain (MidiOutputPacer& pacer, juce::MidiBuffer block, Receiver& receiver)
{
    pacer.pace (block);
    receiver.take (block);

    for (int guard = 0; pacer.getNumWaiting() > 0 && guard < 100; ++guard)
    {
        juce::MidiBuffer empty;
        pacer.pace (empty);
        receiver.take (empty);
    }

    ASSERT_EQ (pacer.getNumWaiting(), 0);
}
} // namespace

TEST (MidiOutputPacer, aBlockThatFitsLeavesAsItCame)
{
    MidiOutputPacer pacer;
    juce::MidiBuffer block;

    for (int i = 0; i < cap; ++i)
        block.addEvent (i % 2 == 0 ? on (1 + i % 16, i % 128) : off (1 + (i - 1) % 16, (i - 1) % 128), i);

    const auto before = block;
    pacer.pace (block);

    EXPECT_EQ (block.data, before.data);
    EXPECT_EQ (pacer.getNumWaiting(), 0);
    EXPECT_EQ (pacer.getNumCarried(), 0u);
}

TEST (MidiOutputPacer, aFullBlockSendsWhatEndsNotesFirstAndTheRestNextInOrder)
{
    MidiOutputPacer pacer;
    juce::MidiBuffer block;

    // 100 notes sounding from an earlier block end late in this one; 1000 new notes start
    // early and end later; a controller stream runs throughout: 2200 events in all.
    for (int i = 0; i < 1000; ++i)
    {
        block.addEvent (on (2 + i % 14, i / 14), i);
        block.addEvent (off (2 + i % 14, i / 14), 2000 + i);
    }

    for (int i = 0; i < 100; ++i)
    {
        block.addEvent (off (16, i), 3500 + i);
        block.addEvent (juce::MidiMessage::controllerEvent (1, 1, i), 10 * i);
    }

    pacer.pace (block);

    // Full: each note-on that goes takes its note-off along, so one place may stay free.
    const int sent = block.getNumEvents();
    ASSERT_GE (sent, cap - 1);
    ASSERT_LE (sent, cap);
    int endsOfEarlierNotes = 0, lastControllerValue = -1;
    for (const auto m : block)
    {
        const auto msg = m.getMessage();
        endsOfEarlierNotes += msg.isNoteOff() && msg.getChannel() == 16 ? 1 : 0;
        if (msg.isController())
            lastControllerValue = msg.getControllerValue();
    }
    EXPECT_EQ (endsOfEarlierNotes, 100) << "nothing holds them back";
    EXPECT_EQ (pacer.getNumWaiting(), 2200 - sent);
    EXPECT_EQ (pacer.getNumCarried(), (std::uint64_t) (2200 - sent));

    // Next block: what waited comes first, at sample 0, in its order, each note's off after its on.
    juce::MidiBuffer next;
    next.addEvent (on (1, 60), 5);
    pacer.pace (next);
    EXPECT_EQ (pacer.getNumWaiting(), 0);
    ASSERT_EQ (next.getNumEvents(), 2200 - sent + 1);

    int previousController = lastControllerValue;
    std::array<std::array<bool, 128>, 17> started {};
    int index = 0;
    for (const auto m : next)
    {
        const auto msg = m.getMessage();
        if (index++ < 2200 - sent)
            EXPECT_EQ (m.samplePosition, 0);
        if (msg.isController())
        {
            EXPECT_EQ (msg.getControllerValue(), previousController + 1) << "controllers keep their order";
            previousController = msg.getControllerValue();
        }
        if (msg.isNoteOn())
            started[(size_t) msg.getChannel()][(size_t) msg.getNoteNumber()] = true;
        if (msg.isNoteOff() && msg.getChannel() < 16)
            EXPECT_TRUE (started[(size_t) msg.getChannel()][(size_t) msg.getNoteNumber()])
                << "a held note-on goes before its note-off";
    }
    EXPECT_EQ (previousController, 99);
    EXPECT_EQ (next.getLastEventTime(), 5) << "the block's own event last, in its place";
}

TEST (MidiOutputPacer, denseStreamsNeverOverfillABlockAndLeaveNoNoteOn)
{
    // Note pairs across block ends at several loads, with resets on top; the receiver must end
    // with nothing sounding, no note-off that found nothing (none lost, none before its note-on)
    // and every event delivered.
    // The last load (short notes, about 8000 events a block) outruns the store.
    struct Case { int notesPerBlock, blocks, longestNote; bool outrunsTheStore; };
    for (const auto c : { Case { 900, 30, 4096, false }, Case { 1100, 30, 4096, false }, Case { 4000, 12, 256, true } })
    {
        SCOPED_TRACE (c.notesPerBlock);
        MidiOutputPacer pacer;
        Receiver receiver;
        juce::Random random (7);
        std::array<std::array<int, 128>, 16> busyUntil {};
        struct Pending { int time, channel, key; };
        std::vector<Pending> pending;
        const int blockSize = 4096;
        int sent = 0;

        for (int b = 0; b < c.blocks + 2; ++b)
        {
            juce::MidiBuffer block;
            const bool starting = b < c.blocks;
            const int start = b * blockSize;

            for (int i = 0; starting && i < c.notesPerBlock; ++i)
            {
                const int t = start + random.nextInt (blockSize);
                const int ch = 1 + random.nextInt (16), key = random.nextInt (128);
                if (busyUntil[(size_t) ch - 1][(size_t) key] >= t)
                    continue;
                const int end = t + 1 + random.nextInt (c.longestNote);
                busyUntil[(size_t) ch - 1][(size_t) key] = end;
                block.addEvent (on (ch, key), t - start);
                pending.push_back ({ end, ch, key });
                ++sent;
            }

            for (auto it = pending.begin(); it != pending.end();)
            {
                if (it->time < start + blockSize || ! starting)
                {
                    block.addEvent (off (it->channel, it->key), juce::jmin (blockSize - 1, it->time - start));
                    ++sent;
                    it = pending.erase (it);
                }
                else
                {
                    ++it;
                }
            }

            if (b % 5 == 4)
            {
                block.addEvent (juce::MidiMessage::allNotesOff (3), blockSize / 2);
                ++sent;
            }

            pacer.pace (block);
            receiver.take (block);
        }

        for (int guard = 0; pacer.getNumWaiting() > 0 && guard < 1000; ++guard)
        {
            juce::MidiBuffer empty;
            pacer.pace (empty);
            receiver.take (empty);
        }

        EXPECT_LE (receiver.most, cap);
        EXPECT_EQ (receiver.left(), 0);
        EXPECT_EQ (receiver.events + (int) pacer.getNumDropped(), sent);
        // A note-off whose note-on was given up in an earlier block finds nothing to end;
        // otherwise every note-off ends its own note.
        if (pacer.getNumDropped() == 0)
            EXPECT_EQ (receiver.stray, 0);
        EXPECT_EQ (pacer.getNumDropped() > 0, c.outrunsTheStore) << "only a load past the store gives up events";
    }
}

TEST (MidiOutputPacer, aFullStoreGivesUpNoteOnsWithTheirNoteOffsButNoOtherNoteOff)
{
    MidiOutputPacer pacer;
    Receiver receiver;
    juce::MidiBuffer earlier;

    // Notes sounding from before, on every channel and key.
    for (int ch = 1; ch <= 16; ++ch)
        for (int key = 0; key < 128; ++key)
            earlier.addEvent (on (ch, key), 0);
    paceAndDrain (pacer, earlier, receiver);
    ASSERT_EQ (receiver.left(), 16 * 128);

    // One block: 10000 short notes (more than the store holds) and, last, the note-offs of
    // everything from before, three times over for stacked voices.
    juce::MidiBuffer block;
    for (int i = 0; i < 10000; ++i)
    {
        block.addEvent (on (1 + i % 16, (i / 16) % 128), 2 * i % 4000);
        block.addEvent (off (1 + i % 16, (i / 16) % 128), 2 * i % 4000);
    }
    for (int repeat = 0; repeat < 3; ++repeat)
        for (int ch = 1; ch <= 16; ++ch)
            for (int key = 0; key < 128; ++key)
                block.addEvent (off (ch, key), 4095);

    paceAndDrain (pacer, block, receiver);

    EXPECT_GT (pacer.getNumDropped(), 0u);
    EXPECT_EQ (pacer.getNumDropped() % 2, 0u) << "a note-on goes with its note-off";
    EXPECT_EQ (receiver.left(), 0);
    EXPECT_LE (receiver.most, cap);
}

TEST (MidiOutputPacer, aResetWaitsBehindTheNoteOnsOfItsChannelThatWait)
{
    MidiOutputPacer pacer;
    juce::MidiBuffer block;

    // Ends of earlier notes fill the block, so the note-ons wait; the all-notes-off behind
    // channel 2's note-on must not overtake it, channel 5's goes at once.
    for (int i = 0; i < cap - 1; ++i)
        block.addEvent (off (16, i % 128), 0);
    block.addEvent (on (2, 60), 10);
    block.addEvent (juce::MidiMessage::allNotesOff (2), 20);
    block.addEvent (juce::MidiMessage::allNotesOff (5), 30);

    pacer.pace (block);
    juce::MidiBuffer next;
    pacer.pace (next);

    const auto holds = [] (const juce::MidiBuffer& b, auto&& match)
    {
        for (const auto m : b)
            if (match (m.getMessage()))
                return true;
        return false;
    };
    const auto resetOf = [] (int channel) { return [channel] (const juce::MidiMessage& m) { return m.isAllNotesOff() && m.getChannel() == channel; }; };

    // The block had room for one of the three: channel 5's reset, which nothing holds back.
    EXPECT_TRUE (holds (block, resetOf (5)));
    EXPECT_FALSE (holds (block, resetOf (2)));
    ASSERT_EQ (next.getNumEvents(), 2);
    EXPECT_TRUE ((*next.begin()).getMessage().isNoteOn());
    EXPECT_TRUE (holds (next, resetOf (2)));
}

TEST (MidiOutputPacer, pacingAllocatesNothing)
{
    MidiOutputPacer pacer;
    juce::MidiBuffer input, block;
    block.ensureSize (1 << 16);

    for (int i = 0; i < 1500; ++i)
    {
        input.addEvent (on (1 + i % 16, i / 16), i);
        input.addEvent (off (1 + i % 16, i / 16), 3000 + i);
    }

    qmtest::AllocationCounter counter;
    for (int b = 0; b < 20; ++b)
    {
        block.clear();
        block.addEvents (input, 0, -1, 0);
        pacer.pace (block);
    }
    EXPECT_EQ (counter.count(), 0u);
    EXPECT_GT (pacer.getNumCarried(), 0u);
}
