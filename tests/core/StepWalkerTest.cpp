/*
 * Pins down the order in which the walker visits the 16 steps of a pattern for each direction.
 * Each call to nextStep gets the direction and window anew, while the walker keeps only its
 * progress, so most tests collect a run of calls and compare it with a written-out list. Random
 * directions draw from a generator passed in by the caller; fixed seeds keep those runs
 * repeatable. The result -1 stands for no step to play.
 */
#include "core/QmStepWalker.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// Takes the walker and generator by reference, so successive calls continue one walk instead of
// starting over.
std::vector<int> walk (QmStepWalker& w, int direction, int start, int size, int count, juce::Random& rng)
{
    std::vector<int> steps;

    for (int i = 0; i < count; ++i)
        steps.push_back (w.nextStep (direction, start, size, rng));

    return steps;
}

// Starts from a new walker each time, so the cases in a table cannot influence one another.
std::vector<int> walk (int direction, int start, int size, int count)
{
    QmStepWalker w (1234u);
    juce::Random rng (99);
    return walk (w, direction, start, size, count, rng);
}
} // namespace

TEST (QmStepWalker, directionsPlayTheirOrdersOverAWrappingWindow)
{
    struct Case { int direction, start, size; std::vector<int> expected; };

    // Windows wrap at 16, so start 14 with size 4 covers 14, 15, 0, 1. Direction 0 climbs and 1
    // descends from the last step of the window. Direction 2 turns round without repeating an end
    // (0 1 2 3 2 1 0 1), while 3 plays each end twice (0 1 2 3 3 2 1 0 0 1). An unknown direction
    // or an empty window gives -1.
    const std::vector<Case> cases {
        { 0, 14, 4,  { 14, 15, 0, 1, 14, 15 } },
        { 0, 5, 16,  { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5 } },
        { 1, 0, 4,   { 3, 2, 1, 0, 3 } },
        { 1, 14, 4,  { 1, 0, 15, 14, 1 } },
        { 2, 0, 4,   { 0, 1, 2, 3, 2, 1, 0, 1 } },
        { 2, 0, 2,   { 0, 1, 0, 1 } },
        { 2, 0, 1,   { 0, 0, 0 } },
        { 2, 10, 8,  { 10, 11, 12, 13, 14, 15, 0, 1, 0, 15, 14, 13, 12, 11, 10, 11 } },
        { 2, 3, 16,  { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 4 } },
        { 3, 0, 4,   { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 } },
        { 3, 0, 2,   { 0, 1, 1, 0, 0, 1 } },
        { 3, 7, 1,   { 7, 7, 7 } },
        { 4, 9, 1,   { 9, 9, 9, 9 } },
        { 6, 0, 4,   { -1, -1 } },
        { -1, 0, 4,  { -1 } },
        { 0, 0, 0,   { -1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (walk (c.direction, c.start, c.size, (int) c.expected.size()), c.expected)
            << "direction " << c.direction << " start " << c.start << " size " << c.size;
}

TEST (QmStepWalker, randomStaysInsideTheWindow)
{
    // 400 draws over five steps make it practically certain that each one turns up, so the
    // comparison can demand the full set and not just membership.
    const auto steps = walk (QmStepWalker::random, 14, 5, 400);
    const std::set<int> window { 14, 15, 0, 1, 2 };
    std::set<int> seen (steps.begin(), steps.end());
    EXPECT_EQ (seen, window);
}

TEST (QmStepWalker, randomWithoutRepeatsPlaysEveryWindowStepOncePerPass)
{
    QmStepWalker w (7u);
    juce::Random rng (1);

    // The first call only builds the order.
    EXPECT_EQ (w.nextStep (QmStepWalker::randomNoRepeat, 13, 4, rng), -1);

    const std::vector<int> window { 0, 13, 14, 15 };
    std::set<std::vector<int>> orders;

    for (int pass = 0; pass < 50; ++pass)
    {
        auto steps = walk (w, QmStepWalker::randomNoRepeat, 13, 4, 4, rng);
        // The order has to be recorded before sorting, which erases it for the comparison with the
        // window.
        orders.insert (steps);
        std::sort (steps.begin(), steps.end());
        EXPECT_EQ (steps, window) << "pass " << pass;
    }

    // More than one distinct order among the 50 passes shows that the order is shuffled again and
    // not just replayed.
    EXPECT_GT (orders.size(), 1u);

    QmStepWalker single (3u);
    EXPECT_EQ (walk (single, QmStepWalker::randomNoRepeat, 6, 1, 5, rng), (std::vector<int> { -1, 6, 6, 6, 6 }));
}

TEST (QmStepWalker, randomWithoutRepeatsPassesOverOffsetsOfAShrunkWindow)
{
    QmStepWalker w (11u);
    juce::Random rng (1);
    // This call builds an order of 16 offsets. In the window of 3 used below, offsets from 3
    // upwards are passed over within the same call, so no -1 comes out.
    w.nextStep (QmStepWalker::randomNoRepeat, 0, 16, rng);

    for (int i = 0; i < 40; ++i)
    {
        const int step = w.nextStep (QmStepWalker::randomNoRepeat, 0, 3, rng);
        EXPECT_TRUE (step >= 0 && step < 3) << step;
    }
}

TEST (QmStepWalker, changesTakeEffectAtTheNextStepWithoutRestarting)
{
    QmStepWalker w (1u);
    juce::Random rng (1);
    EXPECT_EQ (walk (w, 0, 0, 16, 3, rng), (std::vector<int> { 0, 1, 2 }));

    // Three steps have been played, so progress stands at 3. Counted backwards from 15 that is
    // step 12, hence 12 down to 0 and then 15 down to 12, not a restart at 15.
    std::vector<int> expected;
    for (int s = 12; s >= 0; --s) expected.push_back (s);
    for (int s = 15; s >= 12; --s) expected.push_back (s);

    EXPECT_EQ (walk (w, 1, 0, 16, (int) expected.size(), rng), expected);

    w.reset();
    EXPECT_EQ (w.nextStep (1, 4, 4, rng), 7);
}

TEST (QmStepWalker, skippedStepsCostNoClockStep)
{
    QmStepWalker w (1u);
    juce::Random rng (1);
    // A true result rejects the step, and the walker moves on within the same call: 7 directly
    // follows 5.
    const auto skipSix = [] (int step) { return step == 6; };

    std::vector<int> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back (w.nextStep (0, 4, 4, rng, skipSix));

    EXPECT_EQ (steps, (std::vector<int> { 4, 5, 7, 4 }));
    // With every step rejected the search must still end, and it reports -1.
    EXPECT_EQ (w.nextStep (3, 4, 4, rng, [] (int) { return true; }), -1);
}

TEST (QmStepWalker, windowMembershipWraps)
{
    struct Case { int step, start, size; bool inside; };
    // A step is inside when its distance from start, modulo 16, is below size: from 14, step 1 is
    // 3 away and inside, step 2 is 4 away and outside a window of 4.
    const Case cases[] {
        { 0, 14, 4, true }, { 1, 14, 4, true }, { 2, 14, 4, false }, { 13, 14, 4, false },
        { 9, 3, 16, true }, { 3, 3, 0, false }, { 3, 3, -2, false }, { 5, 5, 1, true }, { 6, 5, 1, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmStepWalker::isInWindow (c.step, c.start, c.size), c.inside)
            << c.step << " in " << c.start << "+" << c.size;
}

TEST (QmStepWalker, steppingNeverAllocates)
{
    QmStepWalker w;
    juce::Random rng (5);
    qmtest::AllocationCounter counter;

    // The direction changes every 50 calls and the window on each call, with sizes from 1 to 16,
    // so the order without repeats is also used while its window keeps changing.
    for (int i = 0; i < 2000; ++i)
        w.nextStep (i / 50 % 6, i % 16, 1 + (i * 7) % 16, rng);

    EXPECT_EQ (counter.count(), 0u);
}
