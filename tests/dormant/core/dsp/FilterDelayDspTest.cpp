/*
 * Feeds a low-pass, two shelves and a sample delay with constants, impulses and ramps whose
 * results can be worked out by hand, once in float and once in double. Settings go in before
 * samples do, except where silence or pass-through without them is the point. The shelf cases
 * mostly read back output weights and the prewarped gain instead of audio. The delay cases write a
 * ramp, so the value that comes out tells how old the sample is. Each test builds its own
 * processors, so no state passes between tests.
 */
#include "dormant/core/dsp/LpLin.h"
#include "dormant/core/dsp/QmHighShelf.h"
#include "dormant/core/dsp/QmLowShelf.h"
#include "dormant/core/dsp/QmSampleDelay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

template <typename T>
class FilterDelayDspTest : public ::testing::Test
{
protected:
    // Runs n samples of a constant through the low-pass; returns the last output.
    static T settle (qm::qmdsp::LpLin<T>& f, T x, int n)
    {
        // Nothing is reset here, so a second call goes on from the states the first one left. With
        // n = 0 the result is 0.
        T y = T (0);

        for (int i = 0; i < n; ++i)
            y = f.processSample (x, 0);

        return y;
    }
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (FilterDelayDspTest, Precisions);

TYPED_TEST (FilterDelayDspTest, lowPassIsSilentUntilItsCoefficientsExistThenPassesDc)
{
    using T = TypeParam;
    qm::qmdsp::LpLin<T> f;
    EXPECT_EQ (this->settle (f, T (1), 50), T (0));

    f.calcCoef();   // 12000 Hz, Q 0.707 at 44100
    EXPECT_NEAR (this->settle (f, T (1), 400), T (1), 1.0e-5);
    EXPECT_NEAR (this->settle (f, T (-0.5), 400), T (-0.5), 1.0e-5);
}

TYPED_TEST (FilterDelayDspTest, lowPassPrepareClearsStatesButKeepsCoefficients)
{
    using T = TypeParam;
    qm::qmdsp::LpLin<T> used, fresh;
    used.setCutoff (1000.0f);
    fresh.setCutoff (1000.0f);
    // Leaves states that are not zero, so the comparison below fails if prepare keeps them.
    this->settle (used, T (1), 30);

    used.prepare ({ 48000.0, 16, 2 });
    EXPECT_EQ (used.getSampleRate(), T (48000));

    // Still the 44100 Hz coefficients, from zero states.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ (used.processSample (T (i == 0), 0), fresh.processSample (T (i == 0), 0)) << i;
}

TYPED_TEST (FilterDelayDspTest, lowPassTouchesTwoChannelsOnly)
{
    using T = TypeParam;
    qm::qmdsp::LpLin<T> f;
    f.calcCoef();

    juce::AudioBuffer<float> buffer (3, 64);

    for (int ch = 0; ch < 3; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 64);

    juce::dsp::AudioBlock<float> block (buffer);
    f.process (juce::dsp::ProcessContextReplacing<float> (block));

    EXPECT_NE (buffer.getSample (0, 1), 0.5f);
    // Equal outputs for equal inputs show separate states for each channel; with a shared one the
    // second channel would start from where the first ended.
    EXPECT_EQ (buffer.getSample (0, 10), buffer.getSample (1, 10));
    EXPECT_EQ (buffer.getSample (2, 10), 0.5f);
    EXPECT_EQ (f.processSample (T (0.3), 2), T (0.3));
}

TYPED_TEST (FilterDelayDspTest, shelvesKeepTheirOwnOutputWeights)
{
    using T = TypeParam;
    qm::qmdsp::QmHighShelf<T> high;
    qm::qmdsp::QmLowShelf<T> low;

    for (T db : { T (0), T (6), T (-12) })
    {
        high.setInitialState (T (1000), T (2), db);
        low.setInitialState (T (1000), T (2), db);
        // A is 10^(dB / 40), so A * A is the plain gain. At 6 dB A is 1.4125 and A * A is 1.9953,
        // which makes the high shelf weights 1.9953, 0.9976 and -0.5827 and the low shelf weights
        // 1, 0.7063 and 0.5827. The factor 0.025 goes through T first, so a float run carries its
        // rounding into the exact comparisons.
        const T A = (T) std::pow (10.0, (double) T (0.025) * (double) db);
        const T k = T (0.5);

        EXPECT_EQ (high.getM0(), A * A) << db;
        EXPECT_EQ (high.getM1(), k * A * A) << db;
        EXPECT_EQ (high.getM2(), A - A * A) << db;
        EXPECT_EQ (low.getM0(), T (1)) << db;
        EXPECT_EQ (low.getM1(), k * A) << db;
        EXPECT_EQ (low.getM2(), A * A - A) << db;
    }

    // At 0 dB both are the input plus k times the band output.
    high.setGainDB (T (0));
    EXPECT_EQ (high.getM0(), T (1));
    EXPECT_EQ (high.getM1(), T (0.5));
    EXPECT_EQ (high.getM2(), T (0));
}

TYPED_TEST (FilterDelayDspTest, shelfPrewarpReadsItsClampedTables)
{
    using T = TypeParam;
    qm::qmdsp::QmHighShelf<T> high;
    qm::qmdsp::QmLowShelf<T> low;
    high.prepare ({ 48000.0, 16, 2 });
    low.prepare ({ 48000.0, 16, 2 });

    const T w = (T) juce::MathConstants<float>::pi * T (1000) / T (48000);
    // w is 0.06545 and its tangent 0.06554. The later exact comparisons use this table value
    // rather than std::tan, because a lookup may be off by the 1e-4 allowed here.
    const T t = high.tanOf (w);
    EXPECT_NEAR (t, std::tan (w), 1.0e-4);

    high.setInitialState (T (1000), T (1), T (12));   // a boost: s = 1
    EXPECT_EQ (high.getG(), t);

    high.setGainDB (T (-12));
    // At -12 dB A is 0.5012 and its root s about 0.708. When cutting, the high shelf multiplies t
    // by s, giving 0.0464, and the low shelf divides by it, giving 0.0926.
    const T s = high.sqrtOf ((T) std::pow (10.0, (double) T (0.025) * -12.0));
    EXPECT_EQ (high.getG(), t * s);

    low.setInitialState (T (1000), T (1), T (-12));
    EXPECT_EQ (low.getG(), t / s);

    // A corner above sampleRate / pi reads the table's end: tan (1).
    high.setInitialState (T (20000), T (1), T (12));
    EXPECT_NEAR (high.getG(), std::tan (1.0), 1.0e-6);

    // prepare raises the 500 to 1000 and keeps the inverse in step, while setSampleRate takes 500
    // as given.
    high.prepare ({ 500.0, 16, 2 });
    EXPECT_EQ (high.getSampleRate(), T (1000));
    EXPECT_EQ (high.getSampleRateInv(), T (0.001));
    high.setSampleRate (500.0f);
    EXPECT_EQ (high.getSampleRate(), T (500));
}

TYPED_TEST (FilterDelayDspTest, shelfAtZeroDbAddsKTimesTheBand)
{
    using T = TypeParam;
    qm::qmdsp::QmLowShelf<T> shelf;
    shelf.prepare ({ 48000.0, 16, 2 });
    shelf.setInitialState (T (2000), T (1), T (0));

    // DC: the band output dies away, the low output takes all, and m2 = 0 hides it.
    T y = T (0);

    for (int i = 0; i < 2000; ++i)
        y = shelf.processSample (T (1), 0);

    EXPECT_NEAR (y, T (1), 1.0e-4);
    EXPECT_EQ (shelf.processSample (T (0.7), 3), T (0.7));
}

// The delay at 44100 Hz fed 1, 2, 3, ...: sample t reads as x(t) = t + 1.
template <typename T>
std::vector<T> delayedRamp (double delaySamples, int n)
{
    qm::qmdsp::QmSampleDelay<T> d;
    d.initialise (64, 1, 0);
    d.prepare ({ 44100.0, 16, 1 });
    // This is the first time set, so it applies at once. A later change would glide, and the early
    // samples would be read at times in between.
    d.setDelaySec ((T) (delaySamples / 44100.0));

    juce::AudioBuffer<T> buffer (1, n);

    for (int i = 0; i < n; ++i)
        buffer.setSample (0, i, T (i + 1));

    juce::dsp::AudioBlock<T> block (buffer);
    d.process (juce::dsp::ProcessContextReplacing<T> (block));
    // The two pointers pick the vector's range constructor, so the samples are copied out before
    // the local buffer is destroyed.
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + n };
}

TYPED_TEST (FilterDelayDspTest, delayReadsBetweenTheTwoNearestSamples)
{
    using T = TypeParam;
    const auto half = delayedRamp<T> (0.5, 20);
    const auto one = delayedRamp<T> (1.0, 20);
    const auto twoAndHalf = delayedRamp<T> (2.5, 20);

    // At t = 9 the input is 10: a delay of 0.5 gives 9.5, 1.0 gives 10 and 2.5 gives 8.5. By t = 5
    // the samples read, up to 2 back, have been written.
    for (int t = 5; t < 20; ++t)
    {
        const T x = T (t + 1);
        EXPECT_NEAR (half[(size_t) t], x - T (0.5), 1.0e-4) << t;          // mean of now and 1 ago
        EXPECT_NEAR (one[(size_t) t], x, 1.0e-4) << t;                     // the current input
        EXPECT_NEAR (twoAndHalf[(size_t) t], x - T (1.5), 1.0e-4) << t;    // mean of 1 and 2 ago
    }
}

TYPED_TEST (FilterDelayDspTest, delayPassesThroughAtZeroAndGlidesAfterwards)
{
    using T = TypeParam;
    qm::qmdsp::QmSampleDelay<T> d;
    d.initialise (4096, 2, 0);
    d.prepare ({ 44100.0, 16, 2 });
    d.setDelaySec (T (-1));
    EXPECT_EQ (d.getDelaySec(), T (0));

    juce::AudioBuffer<T> buffer (2, 4096);

    for (int i = 0; i < 4096; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, T (i));

    juce::dsp::AudioBlock<T> block (buffer);
    d.process (juce::dsp::ProcessContextReplacing<T> (block));
    EXPECT_EQ (buffer.getSample (1, 4000), T (4000));   // unchanged, while the memory fills

    // The first time was 0, so this one glides over 70 ms (3087 samples) from 0.
    d.setDelaySec (T (0.01));

    for (int i = 0; i < 4096; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, T (4096 + i));

    d.process (juce::dsp::ProcessContextReplacing<T> (block));
    EXPECT_NEAR (d.getCurrentDelaySec(), T (0.01), 1.0e-7);
    // The delay has reached 220.5 samples here, so the output should lie near 5639 - 220.5 + 1 =
    // 5419.5.
    EXPECT_NEAR (buffer.getSample (0, 1543), T (4096 + 1543) - T (0.005 * 44100.0) + T (1), 2.0);   // halfway
    EXPECT_NEAR (buffer.getSample (1, 4000), T (4096 + 4000) - T (441) + T (1), 1.0e-3);
}

TYPED_TEST (FilterDelayDspTest, delayKeepsTwoChannelsAndReadsWithinItsMemory)
{
    using T = TypeParam;
    qm::qmdsp::QmSampleDelay<T> d;
    d.initialise (1024, 5, 0);
    EXPECT_EQ (d.getNumChannels(), 2);

    d.setDelaySamples (5000);
    EXPECT_EQ (d.getDelaySamples(), 1023);
    d.setDelaySamples (-3);
    EXPECT_EQ (d.getDelaySamples(), 0);

    d.prepare ({ 44100.0, 16, 3 });
    d.setDelaySec (T (1));   // 44100 samples, far beyond the memory
    EXPECT_EQ (d.processSample (T (7), 2), T (7));

    // The farthest read pairs the two oldest samples, never the oldest with the newest.
    juce::AudioBuffer<T> ramp (1, 3000);

    // 3000 samples overwrite the 1024 of memory more than once. At the last input, 2999, the two
    // oldest values are 1976 and 1977; mixing the oldest with the newest could land far above
    // them.
    for (int i = 0; i < 3000; ++i)
        ramp.setSample (0, i, T (i));

    juce::dsp::AudioBlock<T> rampBlock (ramp);
    d.process (juce::dsp::ProcessContextReplacing<T> (rampBlock));

    EXPECT_EQ (d.getReadOffset (0), 1023);
    EXPECT_GE (ramp.getSample (0, 2999), T (2999 - 1023));
    EXPECT_LE (ramp.getSample (0, 2999), T (2999 - 1022));

    // A delay without memory passes everything through.
    qm::qmdsp::QmSampleDelay<T> empty;
    empty.setDelaySec (T (0.01));
    juce::AudioBuffer<T> buffer (1, 8);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), T (0.25), 8);
    juce::dsp::AudioBlock<T> block (buffer);
    empty.process (juce::dsp::ProcessContextReplacing<T> (block));
    EXPECT_EQ (buffer.getSample (0, 7), T (0.25));
}

} // namespace
