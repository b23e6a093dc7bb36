#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Keeps each block the plug-in hands the host within what a VST3 host takes: at most
// maxEventsPerBlock events (the framework's wrapper silently drops the latest of a fuller
// block, note-offs among them, and host checkers refuse more). When a block holds more,
// what ends notes goes first and the rest waits for the next block:
// - note-offs and the controller resets (all sound off, reset all controllers, all notes
//   off) go now, unless they end something that itself waits;
// - the other events go in their order as long as every note-off and reset that is free to
//   go still finds room (each note-on that goes frees its own note-off to go as well); from
//   the first one that does not fit, they all wait, so they keep their order. A note-off
//   waits with its note-on, so no note-on ever follows its own note-off, and a reset waits
//   behind the note-ons of its channel that wait;
// - what waits goes first in the next block, at sample 0, in its order, ahead of that
//   block's own events;
// - note-offs and resets that are free to go but find the block full wait in a table (a
//   count per channel and key, a flag per channel and reset) that never overflows, and go
//   first in the next block;
// - the rest waits in a fixed store (carryCapacityBytes). When that is full, a note-on that
//   does not fit is given up together with its note-off, and so is any other event that
//   does not fit: counted as dropped. Room for the note-offs of the note-ons it holds is
//   kept aside, so no note-off is ever given up for want of room.
//
// Audio thread only, apart from the counters; all storage is made by the constructor.
class MidiOutputPacer
{
public:
    static constexpr int maxEventsPerBlock = 2048;
    // What waits in order (about 13000 three-byte events, six full blocks), and the block
    // built for the host.
    static constexpr int carryCapacityBytes = 1 << 16;
    static constexpr int outputCapacityBytes = 1 << 16;

    MidiOutputPacer();

    // Leaves at most maxEventsPerBlock events in midi (the block's output, in order): first
    // what earlier blocks held back, then as much of this block's as fits; holds back the
    // rest. A block that fits while nothing waits is left as it is.
    void pace (juce::MidiBuffer& midi) noexcept;

    // Events waiting for a later block.
    int getNumWaiting() const noexcept { return carry.events + tableEvents; }

    // Since construction: events of a block that went out in a later block, and events given
    // up because the store was full. Written by the audio thread, read anywhere.
    std::uint64_t getNumCarried() const noexcept { return carried.load (std::memory_order_relaxed); }
    std::uint64_t getNumDropped() const noexcept { return dropped.load (std::memory_order_relaxed); }

private:
    enum class Kind { noteOn, noteOff, reset, other };

    static constexpr int numChannels = 16;
    static constexpr int numKeys = 128;
    static constexpr int eventOverhead = 6;   // a juce::MidiBuffer's bytes per event beside its data

    template <typename T>
    using PerKey = std::array<std::array<T, numKeys>, numChannels>;

    static Kind kindOf (const juce::uint8* data, int size) noexcept;
    static bool endsSomething (Kind kind) noexcept;
    static int resetBit (int controller) noexcept;

    int countSent (const juce::MidiBuffer& midi, int allowance) noexcept;
    void clearPerBlockCounts() noexcept;
    void handle (const juce::uint8* data, int size, int samplePos, bool fromCarry) noexcept;
    bool send (const juce::uint8* data, int size, int samplePos) noexcept;
    bool hold (const juce::uint8* data, int size, int roomToLeave) noexcept;
    void holdInTable (Kind kind, int channel, int key, int controller) noexcept;
    void sendTable() noexcept;

    // Events in order in a fixed block of bytes: appending one costs the same however many
    // it holds (a juce::MidiBuffer searches itself for each event added).
    struct EventStore
    {
        static constexpr int sizeBytes = 2;

        explicit EventStore (int capacity) { bytes.resize ((size_t) capacity); }

        // False, storing nothing, when fewer than roomToLeave bytes would be left.
        bool append (const juce::uint8* data, int size, int roomToLeave) noexcept;
        void clear() noexcept { used = events = 0; }

        template <typename Visit>
        void forEach (Visit&& visit) const noexcept
        {
            for (int at = 0; at < used;)
            {
                const int size = bytes[(size_t) at] | (bytes[(size_t) at + 1] << 8);
                visit (bytes.data() + at + sizeBytes, size);
                at += sizeBytes + size;
            }
        }

        std::vector<juce::uint8> bytes;
        int used = 0, events = 0;
    };

    // What a held note-off takes in a store.
    static constexpr int offBytes = EventStore::sizeBytes + 3;

    // What waits in order, and the next block's version of it while a block is paced.
    EventStore carry { carryCapacityBytes }, nextCarry { carryCapacityBytes };

    // Per channel and key: note-offs free to go that wait for room; and, per block being
    // paced, note-ons held back (their note-offs wait with them) and note-ons given up (so
    // are their note-offs). On the heap, so that what holds the pacer stays small.
    struct KeyCounts
    {
        PerKey<std::uint32_t> offTable {}, heldOns {}, droppedOns {};
    };

    std::unique_ptr<KeyCounts> keyCounts = std::make_unique<KeyCounts>();
    PerKey<std::uint32_t>& offTable = keyCounts->offTable;
    PerKey<std::uint32_t>& heldOns = keyCounts->heldOns;
    PerKey<std::uint32_t>& droppedOns = keyCounts->droppedOns;

    // Resets that are free to go, waiting for room.
    std::array<std::uint8_t, numChannels> resetTable {};
    int tableEvents = 0;

    // The block being built, and its room.
    juce::MidiBuffer built;
    int builtBytes = 0, budget = 0, otherAllowance = 0;
    bool othersWaiting = false;

    // Per block being paced: channels with note-ons held back (their resets wait behind
    // them), and the room kept in the store for the note-offs of held note-ons.
    std::array<bool, numChannels> channelHoldsOns {};
    int reservedBytes = 0;

    std::atomic<std::uint64_t> carried { 0 }, dropped { 0 };
};
