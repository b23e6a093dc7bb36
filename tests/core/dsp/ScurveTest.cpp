/*
 * Tests three curve tables that shape a depth, at known points, at the edges and in a dense scan
 * of the first one. A depth keeps its sign through the curve and is limited to -1..1. The curve
 * object comes from a SharedResourcePointer, which builds it for the first holder and deletes it
 * with the last.
 */
#include "core/dsp/Scurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

template <typename T>
class ScurveTest : public ::testing::Test
{
protected:
    juce::SharedResourcePointer<Scurve<T>> curve;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (ScurveTest, Precisions);

TYPED_TEST (ScurveTest, threeTablesMatchTheirFormulas)
{
    using T = TypeParam;
    struct Case { int table; double x; double expected; };
    const Case cases[] = {
        { 1, 0.25, 0.103 }, { 1, 0.5, 0.406 }, { 1, 0.75, 0.774 },
        { 2, 0.25, 0.037 }, { 2, 0.5, 0.262 }, { 2, 0.75, 0.682 },
        { 3, 0.25, 0.014 }, { 3, 0.5, 0.161 }, { 3, 0.75, 0.557 },
    };

    for (const auto& c : cases)
    {
        const auto x = static_cast<T> (c.x);
        const T got = c.table == 1 ? this->curve->calcModDep (x)
                    : c.table == 2 ? this->curve->calcModDep2 (x)
                                   : this->curve->calcModDep3 (x);
        // The expected values have three decimals, so up to 0.0005 of the tolerance is their own
        // rounding.
        EXPECT_NEAR (got, c.expected, 0.0006) << "table " << c.table << " at " << c.x;
    }
}

TYPED_TEST (ScurveTest, depthEdgesAndSign)
{
    using T = TypeParam;
    const auto& s = *this->curve;

    EXPECT_EQ (s.calcModDep (T (0)), T (0));
    EXPECT_EQ (s.calcModDep (T (1)), T (1));
    EXPECT_EQ (s.calcModDep (T (-1)), T (-1));
    EXPECT_EQ (s.calcModDep (T (1.5)), T (1));
    EXPECT_EQ (s.calcModDep (T (-7)), T (-1));
    EXPECT_EQ (s.calcModDep (T (-0.5)), -s.calcModDep (T (0.5)));
    EXPECT_NEAR (s.calcModDep (T (-0.5)), -0.406, 0.0006);
    EXPECT_EQ (s.calcModDep (std::numeric_limits<T>::quiet_NaN()), T (0));
    EXPECT_EQ (s.calcModDep (std::numeric_limits<T>::infinity()), T (1));
    EXPECT_EQ (s.calcModDep3 (T (-1)), T (-1));
}

TYPED_TEST (ScurveTest, interpolatedTableFollowsTheCurveAndRises)
{
    using T = TypeParam;
    T previous = T (0);

    for (int i = 1; i <= 2000; ++i)
    {
        const double x = i / 2000.0;
        // The slope is x^1.3 * (6.9 - 6.6 * x), which is above zero up to x = 1, so the table may
        // not fall anywhere in the scan.
        const double exact = 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3);
        const T got = this->curve->calcModDep (static_cast<T> (x));

        ASSERT_NEAR (got, exact, 2.0e-5) << x;
        ASSERT_GE (got, previous) << x;
        previous = got;
    }
}

// Sharing goes by type, so float and double each have an instance of their own.
TEST (ScurveSharing, holdersOfOnePrecisionShareOneInstance)
{
    juce::SharedResourcePointer<Scurve<float>> a;
    juce::SharedResourcePointer<Scurve<float>> b;
    EXPECT_EQ (&a.get(), &b.get());
}

} // namespace
