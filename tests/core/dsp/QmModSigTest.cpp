/*
 * Checks how two modulation slots, each a source number and a depth, become one signal value. A
 * slot reads its source from the buffer, either at one sample or as the maximum of the block, and
 * multiplies it by the depth after a shaping curve; the slots are then summed and limited. Sources
 * that do not exist, empty blocks and NaN must all come out as zero. The last test covers the
 * separate helper that shifts a bipolar value.
 */
#include "core/dsp/QmModSig.h"

#include <gtest/gtest.h>

namespace
{

using qm::qmdsp::QmModSig;

// A 12-channel modulation buffer of 64 samples, all 0 until a test writes into it.
class QmModSigTest : public ::testing::Test
{
protected:
    static constexpr int numSamples = 64;

    QmModSigTest() : buffer (12, numSamples) { buffer.clear(); }

    juce::dsp::AudioBlock<float> block() { return juce::dsp::AudioBlock<float> (buffer); }

    // Sources count from 1 and buffer channels from 0, hence the subtraction.
    void fill (int source, float value)  { juce::FloatVectorOperations::fill (buffer.getWritePointer (source - 1), value, numSamples); }
    void spike (int source, int sample, float value) { buffer.setSample (source - 1, sample, value); }

    // The pointer shares one curve among all its holders, so the expected values come from the
    // same object type the code under test is given.
    juce::SharedResourcePointer<Scurve<float>> curve;
    juce::AudioBuffer<float> buffer;
};

TEST_F (QmModSigTest, inactiveSlotsGiveExactlyZero)
{
    fill (1, 1.0f);
    fill (3, 1.0f);
    const auto b = block();

    // A slot needs both a source above 0 and a depth other than 0; each of the slots here misses
    // one of them.
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 0, 0.8, 0, -0.4, -1), 0.0);
    EXPECT_EQ (QmModSig::getModSig (*curve, b, -2, 0.8, 3, 0.0, -1), 0.0);
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 0, 0.8f, 0, 0.8f), 0.0);
}

TEST_F (QmModSigTest, zeroDepthSlotIsIgnoredBesideAnActiveOne)
{
    fill (1, 0.5f);
    fill (3, 1.0f);

    // Multiplied in float and only then widened, as exact equality needs the same rounding as the
    // code under test.
    const double expected = 0.5f * curve->calcModDep (0.7f);
    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 1, 0.7, 3, 0.0, -1), expected);
}

TEST_F (QmModSigTest, sumIsLimitedInSinglePrecision)
{
    fill (2, 1.0f);
    fill (9, 1.0f);

    // Two full sources would add up to about 2. The expected number is 0.999999 as a float widened
    // to double, so limiting in double precision would miss it. Opposite depths cancel to exactly
    // 0.
    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 2, 1.0, 9, 1.0, -1), 0.9999989867210388);
    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 2, -1.0f, 9, -1.0f), -0.9999989867210388);
    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 2, 1.0, 9, -1.0, -1), 0.0);
}

TEST_F (QmModSigTest, blockMaximumAgainstSingleSample)
{
    spike (4, 17, 1.0f);
    const auto b = block();

    // An index of -1, like the float overload without an index, finds the spike wherever it lies
    // in the block; an explicit index sees it only at sample 17.
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 4, 0.6, 0, 0.0, -1), static_cast<double> (curve->calcModDep (0.6f)));
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 4, 0.6f, 0, 0.0f), static_cast<double> (curve->calcModDep (0.6f)));
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 4, 0.6, 0, 0.0, 16), 0.0);
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 4, 0.6, 0, 0.0, 18), 0.0);
    EXPECT_EQ (QmModSig::getModSig (*curve, b, 4, 0.6, 0, 0.0, 17), static_cast<double> (curve->calcModDep (0.6f)));
}

TEST_F (QmModSigTest, doubleDepthIsNarrowedBeforeTheCurve)
{
    fill (5, 0.3f);
    const double depth = 0.123456789012345;
    const float expected = 0.3f * curve->calcModDep (static_cast<float> (depth));

    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 5, depth, 0, 0.0, 3), static_cast<double> (expected));
}

TEST_F (QmModSigTest, sourcesOutsideTheBufferReadNothing)
{
    for (int ch = 1; ch <= 12; ++ch)
        fill (ch, 1.0f);

    const auto b = block();
    const double full = curve->calcModDep (0.5f);

    for (int source : { 13, 14, 100, 1000000, -1, -1000000 })
    {
        EXPECT_EQ (QmModSig::getModSig (*curve, b, source, 0.5, 0, 0.0, -1), 0.0) << source;
        // The invalid source adds nothing but does not disable the other slot, where source 12
        // still delivers its full value.
        EXPECT_EQ (QmModSig::getModSig (*curve, b, source, 0.5, 12, 0.5, 5), full) << source;
        EXPECT_EQ (QmModSig::getSourceLevel (b, source, -1), 0.0f) << source;
    }

    // A block that carries fewer channels than the source asks for.
    const auto fourChannels = b.getSubsetChannelBlock (0, 4);
    EXPECT_EQ (QmModSig::getModSig (*curve, fourChannels, 5, 0.5, 0, 0.0, -1), 0.0);
    // Source 4 is the last channel of the narrower view and still counts.
    EXPECT_EQ (QmModSig::getModSig (*curve, fourChannels, 4, 0.5, 0, 0.0, -1), full);
}

TEST_F (QmModSigTest, sampleIndexPastTheBlockReadsTheLastSample)
{
    spike (1, numSamples - 1, 0.25f);
    const auto b = block();

    // Index 164 is held at sample 63, where the spike sits. An empty block has no last sample to
    // fall back on, so it reads 0 in both modes.
    EXPECT_EQ (QmModSig::getSourceLevel (b, 1, numSamples + 100), 0.25f);
    EXPECT_EQ (QmModSig::getSourceLevel (b.getSubBlock (0, 0), 1, 0), 0.0f);
    EXPECT_EQ (QmModSig::getSourceLevel (b.getSubBlock (0, 0), 1, -1), 0.0f);
}

TEST_F (QmModSigTest, brokenBufferValueGivesZero)
{
    fill (6, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (QmModSig::getModSig (*curve, block(), 6, 1.0, 0, 0.0, 0), 0.0);
}

TEST (QmModSigBipolar, shuffleMovesTowardsTheEnds)
{
    struct Case { double value, m, expected; };
    // A positive m covers that share of the distance to +1, a negative one of the distance to -1:
    // -0.5 + 0.5 x 1.5 = 0.25 and 0.2 - 0.25 x 1.2 = -0.1. Results stop just short of either end,
    // at 0.99999999.
    const Case cases[] = {
        { 0.5, 1.0, 0.99999999 },
        { 0.5, -1.0, -0.99999999 },
        { 0.5, 0.5, 0.75 },
        { 0.5, 0.0, 0.5 },
        { -0.5, -0.5, -0.75 },
        { -0.5, 0.5, 0.25 },
        { 0.2, -0.25, -0.1 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (QmModSig::modulateBipolar (c.value, c.m), c.expected, 1.0e-12) << c.value << " by " << c.m;

    // Exact on purpose: without modulation the value must pass through unchanged.
    EXPECT_EQ (QmModSig::modulateBipolar (0.3, 0.0), 0.3);
}

} // namespace
