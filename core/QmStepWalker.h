#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <random>

// The walk of the shared step directions over a 16-step grid and a start-and-size window
// that wraps from step 15 to step 0.
//
// The walk consumes step offsets from a forward and a backward list (0 to 15 each), relative
// to the start in force at each call, so a change of direction, start or size takes effect at
// the next step and carries on from where the walk stands. Offsets whose step falls outside
// the window are dropped inside the same call.
//
// Audio thread only after construction: no call allocates, locks or opens a device. The
// generator for random orders is seeded once, at construction.
class QmStepWalker
{
public:
    static constexpr int numSteps = 16;

    enum Direction
    {
        forward = 0,        // ">"
        backward = 1,       // "<"
        pingPong = 2,       // "><1": the end steps play once
        pingPongRepeat = 3, // "><2": the end steps play twice in a row
        random = 4,         // "R1": each step drawn from the window, repeats possible
        randomNoRepeat = 5  // "R2": every window step once per pass, in a new order each pass
    };

    // Seeds the random-order generator from the system's random device.
    QmStepWalker();
    // Fixed seed, for reproducible walks.
    explicit QmStepWalker (std::uint32_t seed) noexcept;

    // Starts a new cycle at the next step: empties both lists. The random order runs on.
    void reset() noexcept;

    // Both lists hold 0 to 15 again.
    void generateStepTrigList() noexcept;

    // A new random order: 0 to size - 1 shuffled; empty for a size of 0 or less.
    void generateRndStepList (int size) noexcept;

    // The next step (0..15) in `direction` over the window of `size` steps from `start`, or
    // -1 when there is none: a direction outside 0..5, a size below 1, or the very first
    // "R2" step, which only builds the order. `rng` draws the "R1" steps.
    int nextStep (int direction, int start, int size, juce::Random& rng) noexcept
    {
        return nextStep (direction, start, size, rng, [] (int) { return false; });
    }

    // As above; a step for which isSkipped(step) is true is passed over and costs no clock
    // step. A window in which every step is skipped gives -1.
    template <typename SkipFn>
    int nextStep (int direction, int start, int size, juce::Random& rng, SkipFn&& isSkipped) noexcept;

    // True when n is 16 or more, or when step = (start + j) mod 16 for some j in 0..size-1.
    static bool isInWindow (int step, int start, int size) noexcept;

    bool hasRandomOrder() const noexcept { return rndCount > 0; }

private:
    static int wrap (int step) noexcept { return step & (numSteps - 1); }

    // One pick of "R2": the next order element that lies in the window, or -1.
    int takeRandomCandidate (int start, int size) noexcept;

    // Each list holds the offsets from its position up to 15, taken from the front.
    int forwardPos = numSteps;
    int backwardPos = numSteps;

    std::array<int, numSteps> rndOrder {};
    int rndCount = 0;    // elements still to take, from the back
    std::mt19937 rndGen;
};

template <typename SkipFn>
int QmStepWalker::nextStep (int direction, int start, int size, juce::Random& rng, SkipFn&& isSkipped) noexcept
{
    if (direction < forward || direction > randomNoRepeat || size < 1)
        return -1;

    const int s = wrap (start);
    const int n = juce::jmin (size, numSteps);

    {
        bool anyPlayable = false;

        for (int j = 0; j < n && ! anyPlayable; ++j)
            anyPlayable = ! isSkipped (wrap (s + j));

        if (! anyPlayable)
            return -1;
    }

    // Each turn consumes an offset, so a playable step turns up within two refills; the
    // bound only guards against a skip rule that changes its mind mid-call.
    for (int turn = 0; turn < 4 * numSteps + 8; ++turn)
    {
        int candidate = -1;

        if (direction == pingPong || direction == pingPongRepeat)
        {
            bool fromBackward = false;

            if (forwardPos >= numSteps && backwardPos >= numSteps)
                generateStepTrigList();

            if (forwardPos < numSteps)
            {
                candidate = wrap (s + forwardPos++);
            }
            else
            {
                candidate = wrap (s + numSteps - 1 - backwardPos++);
                fromBackward = true;
            }

            if (direction == pingPong && fromBackward
                && (candidate == s || candidate == wrap (s + n - 1)))
                continue;
        }
        else
        {
            if (forwardPos >= numSteps)
                generateStepTrigList();

            const int k = forwardPos;

            if (direction == forward)
                candidate = wrap (s + k);
            else if (direction == backward)
                candidate = wrap (s + numSteps - 1 - k);
            else if (direction == random)
                candidate = wrap (s + rng.nextInt (n));
            else
            {
                if (rndCount <= 0)
                {
                    generateRndStepList (n);
                    return -1;
                }

                candidate = takeRandomCandidate (s, n);

                if (candidate < 0)
                    return -1;
            }

            ++forwardPos;
        }

        if (isInWindow (candidate, s, n) && ! isSkipped (candidate))
            return candidate;
    }

    return -1;
}
