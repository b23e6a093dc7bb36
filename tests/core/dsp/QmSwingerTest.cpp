/*
 * Checks a phase warp that moves the second step in each of the eight step pairs of a cycle. An
 * amount sets the depth, the place in a pair of length 2 where the second step begins, and the
 * warp maps that place back to 1. processSample reads the warp from an interpolated table, while
 * calcSwingPosSample computes it directly and serves as the reference. Setting a depth alone does
 * not touch the table: updateSwingTable, or the setter that includes it, must follow before the
 * reads change.
 */
#include "core/dsp/QmSwinger.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using qm::qmdsp::QmSwinger;

template <typename T>
constexpr double tableTolerance() { return std::is_same_v<T, float> ? 1.0e-6 : 1.0e-12; }

// Table reads near a kink of the warp differ from the exact warp by interpolation.
constexpr double kinkTolerance = 0.005;

template <typename T>
class QmSwingerTest : public ::testing::Test
{
protected:
    QmSwinger<T> swinger;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QmSwingerTest, Precisions);

TYPED_TEST (QmSwingerTest, amountSetsDepthWithoutBuilding)
{
    using T = TypeParam;
    struct Case { double amount, depth; };
    // The depth is 0.3 + 1.5 * amount, so 0.25 gives 0.675 and 1.0 gives 1.8. Exactly 0.5 is the
    // exception: the line would give 1.05, but the centre must mean no swing, a depth of 1.
    const Case cases[] = { { 0.5, 1.0 }, { 0.5001, 1.05015 }, { 1.0, 1.8 }, { 0.0, 0.3 }, { 0.25, 0.675 } };

    for (const auto& c : cases)
    {
        this->swinger.setSwingDepth (T (c.amount));
        EXPECT_NEAR (this->swinger.getSwingDepth(), c.depth, 1.0e-6) << c.amount;
    }

    EXPECT_EQ (this->swinger.getNumTableBuilds(), 0);

    // A range replaces the default limits: 0.5 + 0.25 * (1.5 - 0.5) = 0.75.
    this->swinger.setSwingDepth (T (0.25), juce::Range<T> (T (0.5), T (1.5)));
    EXPECT_EQ (this->swinger.getSwingDepth(), T (0.75));
    this->swinger.setSwingDepth (T (0.5), juce::Range<T> (T (0.5), T (1.5)));
    EXPECT_EQ (this->swinger.getSwingDepth(), T (1));

    // Amounts that are not finite must leave the depth of 1 set just above.
    this->swinger.setSwingDepth (std::numeric_limits<T>::quiet_NaN());
    this->swinger.setSwingDepth (std::numeric_limits<T>::infinity(), juce::Range<T> (T (0), T (2)));
    EXPECT_EQ (this->swinger.getSwingDepth(), T (1));
}

TYPED_TEST (QmSwingerTest, unbuiltTableReadsZero)
{
    using T = TypeParam;
    for (T phase : { T (0), T (0.3), T (0.77), T (1) })
        EXPECT_EQ (this->swinger.processSample (phase), T (0)) << phase;
}

TYPED_TEST (QmSwingerTest, centredAmountBuildsAnIdentityTable)
{
    using T = TypeParam;
    this->swinger.updateSwingTable();   // depth 1 differs from the never-built depth
    EXPECT_EQ (this->swinger.getNumTableBuilds(), 1);

    // At depth 1 both steps of a pair are equally long, so the warp has no kink and the tight
    // tolerance applies.
    for (int i = 0; i <= 1000; ++i)
    {
        const T phase = T (i) / T (1000);
        ASSERT_NEAR (this->swinger.processSample (phase), phase, tableTolerance<T>()) << phase;
    }
}

TYPED_TEST (QmSwingerTest, secondStepStartsAtTheDepth)
{
    using T = TypeParam;
    struct Case { double amount, depth; };

    for (const Case c : { Case { 1.0, 1.8 }, Case { 0.0, 0.3 }, Case { 0.5001, 1.05015 } })
    {
        this->swinger.setSwingDepthAndUpdateTable (T (c.amount));

        for (int pair = 0; pair < 8; ++pair)
        {
            // For amount 1.0 and pair 0 the second step starts at phase 1.8 / 16 = 0.1125 and must
            // be read as 1 / 16 = 0.0625.
            const T swungStart = T ((2.0 * pair + c.depth) / 16.0);
            const double stepStart = (2.0 * pair + 1.0) / 16.0;
            EXPECT_NEAR (this->swinger.calcSwingPosSample (swungStart), stepStart, 1.0e-6) << c.amount << " pair " << pair;
            EXPECT_NEAR (this->swinger.processSample (swungStart), stepStart, kinkTolerance) << c.amount << " pair " << pair;
        }
    }
}

TYPED_TEST (QmSwingerTest, pairBoundariesNeverMove)
{
    using T = TypeParam;

    for (double amount : { 0.0, 0.2, 0.5, 0.5001, 0.8, 1.0 })
    {
        this->swinger.setSwingDepthAndUpdateTable (T (amount));

        for (double phase : { 0.0, 0.125, 0.25, 0.5, 0.875, 1.0 })
        {
            // These phases are multiples of 1/8, the length of a pair, and exact in binary, so the
            // direct warp is compared without a tolerance.
            EXPECT_EQ (this->swinger.calcSwingPosSample (T (phase)), T (phase)) << amount << " at " << phase;
            EXPECT_NEAR (this->swinger.processSample (T (phase)), phase, kinkTolerance) << amount << " at " << phase;
        }

        EXPECT_EQ (this->swinger.processSample (T (0)), T (0));
        EXPECT_NEAR (this->swinger.processSample (T (1)), 1.0, tableTolerance<T>());
    }
}

TYPED_TEST (QmSwingerTest, tableFollowsTheWarpAndRises)
{
    using T = TypeParam;
    this->swinger.setSwingDepthAndUpdateTable (T (0.9));
    T previous = T (0);

    for (int i = 0; i <= 4096; ++i)
    {
        const T phase = T (i) / T (4096);
        const T warped = this->swinger.processSample (phase);
        ASSERT_NEAR (warped, this->swinger.calcSwingPosSample (phase), kinkTolerance) << phase;
        // A warped phase that stepped back would replay part of a step, so the table may stay
        // level but not fall.
        ASSERT_GE (warped, previous) << phase;
        previous = warped;
    }
}

TYPED_TEST (QmSwingerTest, phasesOutsideTheCycleAreLimited)
{
    using T = TypeParam;
    this->swinger.setSwingDepthAndUpdateTable (T (1.0));

    EXPECT_EQ (this->swinger.processSample (T (-0.5)), this->swinger.processSample (T (0)));
    EXPECT_EQ (this->swinger.processSample (T (1.5)), this->swinger.processSample (T (1)));
    // NaN counts as the start of the cycle and infinity as its end.
    EXPECT_EQ (this->swinger.processSample (std::numeric_limits<T>::quiet_NaN()), this->swinger.processSample (T (0)));
    EXPECT_EQ (this->swinger.processSample (std::numeric_limits<T>::infinity()), this->swinger.processSample (T (1)));
}

TYPED_TEST (QmSwingerTest, tableIsRebuiltOnlyWhenTheDepthChanges)
{
    using T = TypeParam;
    this->swinger.setSwingDepthAndUpdateTable (T (0.7));
    this->swinger.setSwingDepthAndUpdateTable (T (0.7));
    EXPECT_EQ (this->swinger.getNumTableBuilds(), 1);

    // This only stores the new depth. The first update below builds the table and the second finds
    // nothing changed.
    this->swinger.setSwingDepth (T (0.2));
    EXPECT_EQ (this->swinger.getNumTableBuilds(), 1);
    this->swinger.updateSwingTable();
    this->swinger.updateSwingTable();
    EXPECT_EQ (this->swinger.getNumTableBuilds(), 2);
}

TYPED_TEST (QmSwingerTest, blockWarpsOnlyTheRequestedSamples)
{
    using T = TypeParam;
    this->swinger.setSwingDepthAndUpdateTable (T (1.0));

    juce::AudioBuffer<T> buffer (2, 8);
    for (int i = 0; i < 8; ++i)
    {
        buffer.setSample (0, i, T (0.3) + T (0.05) * T (i));
        buffer.setSample (1, i, T (0.3));
    }

    juce::dsp::AudioBlock<T> block (buffer);
    this->swinger.processBlock (block, 0);
    EXPECT_EQ (buffer.getSample (0, 0), T (0.3));

    this->swinger.processBlock (block, 5);

    // The block is warped in place, so the expected input is computed again from the ramp and not
    // read from the buffer.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (buffer.getSample (0, i), this->swinger.processSample (T (0.3) + T (0.05) * T (i))) << i;

    EXPECT_EQ (buffer.getSample (0, 5), T (0.3) + T (0.05) * T (5));
    EXPECT_EQ (buffer.getSample (1, 0), T (0.3));

    // More samples than the block holds: the block alone is processed.
    this->swinger.processBlock (block, 1000);
    // The first five samples have been warped twice by now, so the check uses sample 7, which the
    // earlier calls left alone.
    EXPECT_NE (buffer.getSample (0, 7), T (0.3) + T (0.05) * T (7));
}

} // namespace
