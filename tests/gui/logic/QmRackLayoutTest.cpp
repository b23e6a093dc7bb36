/*
 * Checks the rectangles of the effect rack, where slots and effect panels take turns from left to
 * right. The input is a parsed rack order, in which the last digit of an entry is 1 for a
 * minimised panel and 0 for an expanded one. The tests cover exact positions, the width of each
 * effect type and areas too small to hold anything.
 */
#include "gui/logic/QmRackLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
} // namespace

TEST (QmRackLayout, slotsAndPanelsAlternateWithEqualGaps)
{
    const auto octaveOnly = QmRackLayout::layout (800, 200, MidiFxRackOrder::parse ("MIDIFX:10"));
    ASSERT_EQ (octaveOnly.bounds.size(), 3u);
    // Each x follows from the previous right edge plus 6: 6 + 9 + 6 = 21, then 21 + 124 + 6 = 151.
    EXPECT_EQ (octaveOnly.bounds[0], R (6, 6, 9, 188));
    EXPECT_EQ (octaveOnly.bounds[1], R (21, 8, 124, 186));
    EXPECT_EQ (octaveOnly.bounds[2], R (151, 6, 9, 188));
    EXPECT_EQ (octaveOnly.contentWidth, 172);

    const auto minimised = QmRackLayout::layout (800, 200, MidiFxRackOrder::parse ("MIDIFX:11"));
    EXPECT_EQ (minimised.bounds[1].getWidth(), 28);

    // An empty rack still has one slot, so n effects give 2n + 1 rectangles.
    const auto empty = QmRackLayout::layout (800, 200, {});
    ASSERT_EQ (empty.bounds.size(), 1u);
    EXPECT_EQ (empty.bounds[0], R (6, 6, 9, 188));
    EXPECT_EQ (empty.contentWidth, 27);
}

TEST (QmRackLayout, everyTypeHasItsWidth)
{
    const auto all = QmRackLayout::layout (1000, 202, MidiFxRackOrder::parse ("MIDIFX:10 20 30 40 50 60 70 80 90 100"));
    ASSERT_EQ (all.bounds.size(), 21u);

    // Expanded width = factor × height in single precision, truncated: the octave panel is
    // 125 wide at a rack height of 202, not 126.
    const int expected[] = { 125, 222, 316, 310, 363, 197, 404, 264, 295, 242 };
    // Panels sit at the odd indices, between the slots.
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ (all.bounds[(size_t) (2 * t + 1)].getWidth(), expected[t]) << t;

    for (size_t i = 1; i < all.bounds.size(); ++i)
        EXPECT_EQ (all.bounds[i].getX(), all.bounds[i - 1].getRight() + 6) << i;

    EXPECT_EQ (all.contentWidth, all.bounds.back().getRight() + 15);
}

TEST (QmRackLayout, tinyAreasNeverGiveNegativeSizes)
{
    for (const auto& size : { std::pair { 0, 0 }, std::pair { 1, 1 }, std::pair { -10, -10 }, std::pair { 50, 3 } })
    {
        const auto result = QmRackLayout::layout (size.first, size.second, MidiFxRackOrder::parse ("MIDIFX:20 11"));
        for (const auto& r : result.bounds)
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }
        EXPECT_GE (result.contentWidth, 5);
    }
}
