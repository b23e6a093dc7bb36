#include "core/dsp/QmSafeNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace qm::qmdsp;

// Every case is a value whose plain conversion to int would be wrong or undefined, or one
// at the edge of the range. wholeWithin gets -99 for values that are not finite.
TEST (QmSafeNumber, truncWithinAndWholeWithinOverTheAwkwardValues)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int bigHi = std::numeric_limits<int>::max() / 2;

    struct Case
    {
        double x;
        int lo, hi;
        int trunc, whole;
    };

    const Case cases[] = {
        { 2.9, -5, 5, 2, 2 },                   // toward zero on both sides
        { -2.9, -5, 5, -2, -2 },
        { -0.9, 0, 5, 0, 0 },
        { 5.0, -5, 5, 5, 5 },
        { 5.5, -5, 5, 5, 5 },
        { -7.5, -5, 5, -5, -5 },
        { 1.0e300, 0, 127, 127, 127 },          // far outside int
        { -1.0e300, 0, 127, 0, 0 },
        { 1.05e9, 0, bigHi, 1050000000, 1050000000 },   // no hidden limit below hi
        { inf, 0, 127, 127, -99 },
        { -inf, 0, 127, 0, -99 },
        { nan, 3, 127, 3, -99 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (truncWithin (c.x, c.lo, c.hi), c.trunc) << c.x;
        EXPECT_EQ (wholeWithin (c.x, c.lo, c.hi, -99), c.whole) << c.x;
    }
}

} // namespace
