/*
 * Limits how many MIDI events leave in one block and carries the surplus into later blocks without
 * letting a note-off or reset be lost for lack of room. pace first searches for the number of
 * other events that may go, then feeds the tables, the carried events and the new ones, in that
 * order, through send. What cannot go is held in nextCarry, which becomes carry for the next
 * block. Note-offs and resets that find no place there fall back to per-channel tables, while
 * other events are dropped and counted.
 */
#include "plugin/MidiOutputPacer.h"

#include "plugin/MidiBufferAppender.h"

namespace
{
constexpr int allSoundOff = 120, resetAllControllers = 121, allNotesOff = 123;
constexpr int resetControllers[] = { allSoundOff, resetAllControllers, allNotesOff };
} // namespace

MidiOutputPacer::MidiOutputPacer()
{
    // Reserved up front, so that send, which stays within the same byte limit, does not have to
    // grow the buffer while pacing.
    built.ensureSize ((size_t) outputCapacityBytes);
}

// Stores an event whole behind a two-byte size, low byte first (300 bytes give 0x2C, 0x01), or
// returns false and changes nothing. roomToLeave makes it refuse an event that would fit but eat
// into space promised to others.
bool MidiOutputPacer::EventStore::append (const juce::uint8* data, int size, int roomToLeave) noexcept
{
    if (size <= 0 || size > 0xFFFF || used + sizeBytes + size + roomToLeave > (int) bytes.size())
        return false;

    bytes[(size_t) used] = (juce::uint8) (size & 0xFF);
    bytes[(size_t) used + 1] = (juce::uint8) (size >> 8);
    std::copy (data, data + size, bytes.begin() + used + sizeBytes);
    used += sizeBytes + size;
    ++events;
    return true;
}

bool MidiOutputPacer::endsSomething (Kind kind) noexcept
{
    return kind == Kind::noteOff || kind == Kind::reset;
}

MidiOutputPacer::Kind MidiOutputPacer::kindOf (const juce::uint8* data, int size) noexcept
{
    if (size < 3 || data[0] >= 0xF0 || data[1] >= 0x80)
        return Kind::other;

    const int type = data[0] & 0xF0;

    // A note-on with velocity 0 is a note-off by the MIDI standard, so it gets the same protection
    // from loss.
    if (type == 0x90)
        return data[2] > 0 ? Kind::noteOn : Kind::noteOff;

    if (type == 0x80)
        return Kind::noteOff;

    if (type == 0xB0 && resetBit (data[1]) != 0)
        return Kind::reset;

    return Kind::other;
}

// Gives each reset controller its own bit in resetTable: 120 is 1, 121 is 2, 123 is 4. Zero means
// the controller is not a reset.
int MidiOutputPacer::resetBit (int controller) noexcept
{
    for (int i = 0; i < (int) std::size (resetControllers); ++i)
        if (resetControllers[i] == controller)
            return 1 << i;

    return 0;
}

void MidiOutputPacer::pace (juce::MidiBuffer& midi) noexcept
{
    // With anything waiting, even an empty block has to go through the steps below to let it out.
    if (getNumWaiting() == 0 && midi.getNumEvents() <= maxEventsPerBlock)
        return;

    // The most events other than note-offs and resets that may go while every note-off and
    // reset free to go still finds room. Each one more lets the note-off behind it go too, so
    // the count of what goes grows with it: the largest that fits is searched by halves.
    int others = 0;

    carry.forEach ([&] (const juce::uint8* data, int size) { others += endsSomething (kindOf (data, size)) ? 0 : 1; });

    for (const auto m : midi)
        others += endsSomething (kindOf (m.data, m.numBytes)) ? 0 : 1;

    // With a limit of 2 and on A, off A, on B, off B, others is 2. Allowance 1 sends 2 events and
    // fits, allowance 2 sends 4 and does not, so lo ends at 1. Rounding mid up keeps lo = mid from
    // looping forever when hi is lo + 1.
    int lo = 0, hi = others;

    while (lo < hi)
    {
        const int mid = (lo + hi + 1) / 2;

        if (countSent (midi, mid) <= maxEventsPerBlock)
            lo = mid;
        else
            hi = mid - 1;
    }

    built.clear();
    builtBytes = 0;
    budget = maxEventsPerBlock;
    otherAllowance = lo;
    othersWaiting = false;

    nextCarry.clear();
    reservedBytes = 0;
    // countSent used the same counts for its trial runs, so they must be cleared before handle
    // relies on them.
    clearPerBlockCounts();

    sendTable();

    // Carried events go out at position 0, ahead of the new ones, which keeps their order and the
    // rising positions that the appender needs. handle writes what still waits to nextCarry, so
    // carry is not changed while it is read.
    carry.forEach ([this] (const juce::uint8* data, int size) { handle (data, size, 0, true); });

    for (const auto m : midi)
        handle (m.data, m.numBytes, m.samplePosition, false);

    std::swap (carry, nextCarry);

    // Copied whole: inserting event by event would search the buffer each time. The host's
    // buffer keeps its room from block to block, so this allocates at most while it first grows.
    midi.data.clearQuick();
    midi.data.addArray (built.data);
}

// Must decide as handle does, or the allowance found by the search would not match what is really
// sent.
int MidiOutputPacer::countSent (const juce::MidiBuffer& midi, int allowance) noexcept
{
    // handle() without room limits: what goes if that many other events may go.
    clearPerBlockCounts();
    // Table entries leave first and use up the same budget.
    int sent = tableEvents, othersSent = 0;
    bool waiting = false;

    const auto count = [&] (const juce::uint8* data, int size)
    {
        const auto kind = kindOf (data, size);
        const int channel = data[0] & 0x0F;
        const int key = size > 1 ? data[1] & 0x7F : 0;

        if (kind == Kind::noteOff)
        {
            // A note-off whose note-on waits has to wait too, so it costs nothing in this block.
            if (auto& waitingOns = heldOns[(size_t) channel][(size_t) key]; waitingOns > 0)
                --waitingOns;
            else
                ++sent;
        }
        else if (kind == Kind::reset)
        {
            sent += channelHoldsOns[(size_t) channel] ? 0 : 1;
        }
        else if (! waiting && othersSent < allowance)
        {
            ++othersSent;
            ++sent;
        }
        else
        {
            waiting = true;

            if (kind == Kind::noteOn)
            {
                ++heldOns[(size_t) channel][(size_t) key];
                channelHoldsOns[(size_t) channel] = true;
            }
        }
    };

    carry.forEach (count);

    for (const auto m : midi)
        count (m.data, m.numBytes);

    return sent;
}

// Starting from zero is right for the held counts because every waiting note-on passes through
// handle again from carry and is counted anew.
void MidiOutputPacer::clearPerBlockCounts() noexcept
{
    for (auto& channel : heldOns)
        channel.fill (0);

    for (auto& channel : droppedOns)
        channel.fill (0);

    channelHoldsOns.fill (false);
}

void MidiOutputPacer::sendTable() noexcept
{
    if (tableEvents == 0)
        return;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int i = 0; i < (int) std::size (resetControllers); ++i)
        {
            if ((resetTable[(size_t) ch] & (1 << i)) == 0)
                continue;

            const juce::uint8 bytes[] = { (juce::uint8) (0xB0 | ch), (juce::uint8) resetControllers[i], 0 };

            // The entry is cleared only after a successful send. A failure ends the whole pass,
            // since the remaining messages are just as long and would fail too; they stay for the
            // next block.
            if (! send (bytes, 3, 0))
                return;

            resetTable[(size_t) ch] = (std::uint8_t) (resetTable[(size_t) ch] & ~(1 << i));
            --tableEvents;
        }

        for (int key = 0; key < numKeys; ++key)
        {
            for (auto& count = offTable[(size_t) ch][(size_t) key]; count > 0; --count)
            {
                const juce::uint8 bytes[] = { (juce::uint8) (0x80 | ch), (juce::uint8) key, 0 };

                if (! send (bytes, 3, 0))
                    return;

                --tableEvents;
            }
        }
    }
}

void MidiOutputPacer::handle (const juce::uint8* data, int size, int samplePos, bool fromCarry) noexcept
{
    const auto kind = kindOf (data, size);
    const int channel = data[0] & 0x0F;
    const int key = size > 1 ? data[1] & 0x7F : 0;
    const auto countCarried = [&] { if (! fromCarry) carried.fetch_add (1, std::memory_order_relaxed); };
    const auto countDropped = [&] { dropped.fetch_add (1, std::memory_order_relaxed); };

    if (kind == Kind::noteOff)
    {
        // The matching note-on was given up earlier in this block, so its note-off has nothing to
        // end and is discarded with it.
        if (auto& given = droppedOns[(size_t) channel][(size_t) key]; given > 0)
        {
            --given;
            countDropped();
            return;
        }

        if (auto& waiting = heldOns[(size_t) channel][(size_t) key]; waiting > 0)
        {
            // Behind its note-on, in the room kept for it.
            --waiting;
            reservedBytes -= offBytes;

            // No room is asked to be left, because this event uses the space set aside when its
            // note-on was held.
            if (! hold (data, size, 0))
                holdInTable (kind, channel, key, 0);

            countCarried();
            return;
        }

        if (! send (data, size, samplePos))
        {
            holdInTable (kind, channel, key, 0);
            countCarried();
        }

        return;
    }

    if (kind == Kind::reset)
    {
        // Any waiting note-on of the channel holds the reset back, whatever its key; sent ahead,
        // the reset would miss that note and leave it sounding.
        if (channelHoldsOns[(size_t) channel])
        {
            // Behind the note-ons of its channel that wait.
            if (! hold (data, size, reservedBytes))
                holdInTable (kind, channel, key, data[1]);

            countCarried();
        }
        else if (! send (data, size, samplePos))
        {
            holdInTable (kind, channel, key, data[1]);
            countCarried();
        }

        return;
    }

    // Once one of these events waits, all later ones in the block wait as well, so that a note-on
    // cannot overtake a program change sent before it.
    if (! othersWaiting && otherAllowance > 0 && send (data, size, samplePos))
    {
        --otherAllowance;
        return;
    }

    othersWaiting = true;

    if (kind == Kind::noteOn)
    {
        // Held with room for its note-off; or given up with it.
        if (hold (data, size, reservedBytes + offBytes))
        {
            ++heldOns[(size_t) channel][(size_t) key];
            channelHoldsOns[(size_t) channel] = true;
            reservedBytes += offBytes;
            countCarried();
        }
        else
        {
            ++droppedOns[(size_t) channel][(size_t) key];
            countDropped();
        }

        return;
    }

    if (hold (data, size, reservedBytes))
        countCarried();
    else
        countDropped();
}

// Returns false with nothing changed when either the event budget or the byte capacity is used up;
// callers then hold the event.
bool MidiOutputPacer::send (const juce::uint8* data, int size, int samplePos) noexcept
{
    const int bytes = eventOverhead + size;

    if (budget <= 0 || builtBytes + bytes > outputCapacityBytes)
        return false;

    MidiBufferAppender::append (built, data, size, samplePos);
    builtBytes += bytes;
    --budget;
    return true;
}

bool MidiOutputPacer::hold (const juce::uint8* data, int size, int roomToLeave) noexcept
{
    return nextCarry.append (data, size, roomToLeave);
}

// Needs no free space in the store: a note-off becomes a count for its channel and key, a reset a
// single bit. tableEvents stays the sum of those counts and set bits, which countSent and
// sendTable depend on.
void MidiOutputPacer::holdInTable (Kind kind, int channel, int key, int controller) noexcept
{
    if (kind == Kind::reset)
    {
        const auto bit = (std::uint8_t) resetBit (controller);

        // The same reset twice does what it does once.
        if ((resetTable[(size_t) channel] & bit) == 0)
        {
            resetTable[(size_t) channel] |= bit;
            ++tableEvents;
        }

        return;
    }

    ++offTable[(size_t) channel][(size_t) key];
    ++tableEvents;
}
