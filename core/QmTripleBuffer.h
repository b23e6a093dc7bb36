#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Hands the newest value of T from one writer thread to one reader thread. There are three
// slots: the writer owns one, the reader owns one, and the third waits between them. The
// writer fills its own slot and publishes it with one atomic exchange, taking back the slot
// that was waiting; the reader swaps its slot for the waiting one with another exchange when
// a newer value is there. So neither side ever waits for, locks against or allocates for the
// other, and neither touches a slot the other is using. A value published again before the
// reader looked replaces the earlier one: only the newest counts.
//
// Exactly one thread at a time writes (writerSlot, publish) and exactly one reads
// (takeNewest); each owner says which threads those are.
template <typename T>
class QmTripleBuffer
{
public:
    static constexpr int numSlots = 3;

    // Before either side starts: calls fn (slot, index) for the three slots, e.g. to point
    // each at storage of its own.
    template <typename Fn>
    void initialiseSlots (Fn&& fn)
    {
        for (size_t i = 0; i < slots.size(); ++i)
            fn (slots[i], (int) i);
    }

    // Writer only: the writer's own slot. It still holds whatever was in it when it came
    // back from the reader's side, so fill every part the reader looks at.
    T& writerSlot() noexcept { return slots[(size_t) writer]; }

    // Writer only: hands the writer's slot over as the newest value and takes back the slot
    // that was waiting, which is never the reader's.
    void publish() noexcept
    {
        writer = shared.exchange (writer | newBit, std::memory_order_acq_rel) & indexMask;
    }

    // Either side: true while a published value waits that the reader has not taken.
    bool hasNew() const noexcept
    {
        return (shared.load (std::memory_order_acquire) & newBit) != 0;
    }

    // Reader only: takes the newest published value if one waits and returns the reader's
    // own slot, which the writer never touches; it stays unchanged until the reader's next
    // call. Before anything is published it is the slot as constructed.
    const T& takeNewest() noexcept
    {
        if (hasNew())
            reader = shared.exchange (reader, std::memory_order_acq_rel) & indexMask;

        return slots[(size_t) reader];
    }

private:
    static constexpr int indexMask = 3;
    static constexpr int newBit = 4;

    std::array<T, (size_t) numSlots> slots {};
    int writer = 0;                    // writer thread only
    int reader = 1;                    // reader thread only
    std::atomic<int> shared { 2 };     // the waiting slot's index, plus newBit until taken
};
