/*
 * Keeps the supplies nextStep draws from: two list positions and a shuffled order of offsets.
 * Random picks come off the back of that order, which is reshuffled once it runs out. The window
 * test serves nextStep and those picks alike.
 */
#include "core/QmStepWalker.h"

#include <algorithm>
#include <numeric>

namespace
{
std::uint32_t seedFromDevice()
{
    std::random_device device ("default");
    return device();
}
} // namespace

QmStepWalker::QmStepWalker()
    : rndGen (seedFromDevice())
{
}

QmStepWalker::QmStepWalker (std::uint32_t seed) noexcept
    : rndGen (seed)
{
}

void QmStepWalker::reset() noexcept
{
    forwardPos = numSteps;
    backwardPos = numSteps;
}

void QmStepWalker::generateStepTrigList() noexcept
{
    forwardPos = 0;
    backwardPos = 0;
}

void QmStepWalker::generateRndStepList (int size) noexcept
{
    rndCount = juce::jlimit (0, numSteps, size);
    std::iota (rndOrder.begin(), rndOrder.begin() + rndCount, 0);
    std::shuffle (rndOrder.begin(), rndOrder.begin() + rndCount, rndGen);
}

int QmStepWalker::takeRandomCandidate (int start, int size) noexcept
{
    // An order built for a larger window may hold offsets beyond the current one; those are
    // passed over. 256 takes cover many passes of any order.
    for (int taken = 0; taken < 256; ++taken)
    {
        const int e = rndOrder[(size_t) --rndCount];

        // Refilling right after the last take keeps rndCount above 0 for a size of at least 1, so
        // the next decrement stays inside the array.
        if (rndCount == 0)
            generateRndStepList (size);

        const int candidate = wrap (start + e);

        if (isInWindow (candidate, start, size))
            return candidate;
    }

    return -1;
}

bool QmStepWalker::isInWindow (int step, int start, int size) noexcept
{
    if (size >= numSteps)
        return true;

    if (size <= 0 || step < 0 || step >= numSteps)
        return false;

    // From start 14 with size 4, step 1 gives -13 & 15 = 3, inside; step 2 gives 4, outside.
    return wrap (step - start) < size;
}
