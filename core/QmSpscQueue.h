#pragma once

#include <juce_core/juce_core.h>

#include <array>

// A bounded queue between exactly one producer thread and one consumer thread. Storage is
// fixed at compile time, so neither side allocates, locks or waits: a push into a full
// queue fails and the caller drops the item.
template <typename T, int Capacity>
class QmSpscQueue
{
public:
    static_assert (Capacity > 0);

    // Producer only.
    bool push (const T& item) noexcept
    {
        int start1, size1, start2, size2;
        fifo.prepareToWrite (1, start1, size1, start2, size2);

        if (size1 + size2 < 1)
            return false;

        items[(size_t) (size1 > 0 ? start1 : start2)] = item;
        fifo.finishedWrite (1);
        return true;
    }

    // Consumer only.
    bool pop (T& item) noexcept
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (1, start1, size1, start2, size2);

        if (size1 + size2 < 1)
            return false;

        item = items[(size_t) (size1 > 0 ? start1 : start2)];
        fifo.finishedRead (1);
        return true;
    }

    // Consumer only: throws away everything queued so far.
    void discardAll() noexcept
    {
        fifo.finishedRead (fifo.getNumReady());
    }

    int getNumReady() const noexcept { return fifo.getNumReady(); }
    static constexpr int capacity() noexcept { return Capacity; }

private:
    // The framework's FIFO keeps one slot free to tell full from empty.
    juce::AbstractFifo fifo { Capacity + 1 };
    std::array<T, (size_t) Capacity + 1> items {};
};
