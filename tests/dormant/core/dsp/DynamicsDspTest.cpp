/*
 * Checks the coefficients of a one-pole detector, an envelope that pairs two such detectors at one
 * rate, and a two-stage smoother whose gain grows with the distance between its stages. The
 * detector tests compare against detectorCoef bit for bit, so they depend on its exact rounding.
 * The smoother tests run for float and double and look at the gain, the step response and who owns
 * the states. Its gain must be computed, by prepare or calcCoef, before any input can pass.
 */
#include "dormant/core/dsp/AttRelEnvelope.h"
#include "dormant/core/dsp/EnvDetectorForLimiter.h"
#include "dormant/core/dsp/QmDynSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The coefficient as the detector defines it: the product in float, exp in double.
float detectorCoef (float tc, float rate)
{
    // Callers compare with EXPECT_EQ, so the product has to be rounded to float before the
    // division; a double product could change the last bit.
    return (float) std::exp (-1.0 / (double) (tc * rate));
}

TEST (EnvDetectorForLimiter, coefficientOfTimeConstantAndRate)
{
    // The constructor replaces a rate of 0 by 44100, so 0.01 s is 441 samples and the coefficient
    // is exp (-1 / 441).
    const EnvDetectorForLimiter d (0.01f, 0.0f);
    EXPECT_EQ (d.getSampleRate(), 44100.0f);
    EXPECT_EQ (d.getCoef(), detectorCoef (0.01f, 44100.0f));
    EXPECT_NEAR (d.getCoef(), 0.99773, 1.0e-5);

    // A result that is infinite or too large for float is replaced by 0.97: -1.0e-7 s at 44100
    // gives exp (226.8), about 3e98. A negative time whose result fits is kept as it is.
    struct Case { float tc, rate, coef; };
    const Case cases[] = {
        { 0.0f, 48000.0f, 0.0f },                       // exp (-inf)
        { -0.0f, 48000.0f, 0.97f },                     // -1 / -0 = +inf
        { -1.0e-7f, 44100.0f, 0.97f },                  // beyond the float range
        { -1.0f, 44100.0f, detectorCoef (-1.0f, 44100.0f) },   // just above 1, still finite
        { 0.005f, -5.0f, detectorCoef (0.005f, 44100.0f) },    // a bad rate counts as 44100
        { 0.005f, std::numeric_limits<float>::quiet_NaN(), detectorCoef (0.005f, 44100.0f) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (EnvDetectorForLimiter (c.tc, c.rate).getCoef(), c.coef) << c.tc << " " << c.rate;
}

TEST (EnvDetectorForLimiter, settersRecomputeAndTheRateIsNotChecked)
{
    EnvDetectorForLimiter d (0.01f, 48000.0f);
    d.setTc (0.2f);
    EXPECT_EQ (d.getTc(), 0.2f);
    EXPECT_EQ (d.getCoef(), detectorCoef (0.2f, 48000.0f));

    d.setSampleRate (96000.0f);
    EXPECT_EQ (d.getCoef(), detectorCoef (0.2f, 96000.0f));

    // Unlike the constructor, the setter keeps the rate of 0. The product is then 0 and exp (-inf)
    // gives a coefficient of 0.
    d.setSampleRate (0.0f);
    EXPECT_EQ (d.getSampleRate(), 0.0f);
    EXPECT_EQ (d.getCoef(), 0.0f);
}

TEST (AttRelEnvelope, twoDetectorsAtOneRate)
{
    AttRelEnvelope env (0.001f, 0.1f, 48000.0f);
    EXPECT_EQ (env.getAttack(), 0.001f);
    EXPECT_EQ (env.getRelease(), 0.1f);
    EXPECT_EQ (env.getSampleRate(), 48000.0f);
    EXPECT_NEAR (env.getAttackCoef(), std::exp (-1.0 / 48.0), 1.0e-6);
    EXPECT_NEAR (env.getReleaseCoef(), std::exp (-1.0 / 4800.0), 1.0e-6);

    env.setAtkSec (0.01f);
    env.setRelSec (0.5f);
    // The new rate goes to both detectors, and each must recompute with the time set just before.
    env.setSampleRate (44100.0f);
    EXPECT_EQ (env.getAttackCoef(), detectorCoef (0.01f, 44100.0f));
    EXPECT_EQ (env.getReleaseCoef(), detectorCoef (0.5f, 44100.0f));

    EXPECT_EQ (AttRelEnvelope (0.001f, 0.1f, -1.0f).getSampleRate(), 44100.0f);
}

template <typename T>
class QmDynSmootherTest : public ::testing::Test
{
protected:
    // A step from 0 to 1 on channel 0: the first n outputs.
    static std::vector<T> stepResponse (T sensitivity, int n)
    {
        // A new smoother per call starts from zero states, so the responses differ by sensitivity
        // alone.
        qm::qmdsp::QmDynSmoother<T> s;
        s.prepare ({ 48000.0, 64, 2 });
        s.setSens (sensitivity);
        std::vector<T> out;

        for (int i = 0; i < n; ++i)
            out.push_back (s.processSample (T (1), 0));

        return out;
    }
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QmDynSmootherTest, Precisions);

TYPED_TEST (QmDynSmootherTest, freshSmootherPassesNothingUntilItsGainIsComputed)
{
    using T = TypeParam;
    qm::qmdsp::QmDynSmoother<T> s;
    EXPECT_EQ (s.getBaseCoef(), T (0));
    EXPECT_EQ (s.getSens(), T (1));

    // With a base gain of 0 and equal stages there is no dynamic part either, so the output stays
    // at 0 however long this runs.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (s.processSample (T (1), 0), T (0));

    s.calcCoef();   // 2 Hz at 44100
    const double t = std::tan (juce::MathConstants<double>::pi * 2.0 / 44100.0);
    EXPECT_NEAR (s.getBaseCoef(), 2.0 * t / (1.0 + t), 1.0e-9);
    EXPECT_GT (s.processSample (T (1), 0), T (0));
}

TYPED_TEST (QmDynSmootherTest, prepareSetsTheBaseGainAndClearsTheStates)
{
    using T = TypeParam;
    qm::qmdsp::QmDynSmoother<T> s;
    s.setState (T (0.7), 1);
    s.prepare ({ 48000.0, 64, 2 });

    const double t = std::tan (2.0 * juce::MathConstants<double>::pi / 48000.0);
    EXPECT_NEAR (s.getBaseCoef(), 2.0 * t / (1.0 + t), 1.0e-9);
    EXPECT_EQ (s.getLow1 (1), T (0));
    EXPECT_EQ (s.getLow2 (1), T (0));

    s.setBaseFreqHz (T (200));
    const double t200 = std::tan (200.0 * juce::MathConstants<double>::pi / 48000.0);
    EXPECT_NEAR (s.getBaseCoef(), 2.0 * t200 / (1.0 + t200), 1.0e-7);

    // getSens does not return the argument: 0.5 reads back as 2. The base gain depends on
    // frequency and rate alone and stays as it was.
    s.setSens (T (0.5));
    EXPECT_EQ (s.getSens(), T (2));
    EXPECT_NEAR (s.getBaseCoef(), 2.0 * t200 / (1.0 + t200), 1.0e-7);
}

TYPED_TEST (QmDynSmootherTest, largerSensitivityRisesFasterAfterTheFirstSample)
{
    using T = TypeParam;
    const auto calm = this->stepResponse (T (0), 50);
    const auto keen = this->stepResponse (T (2), 50);
    const auto wild = this->stepResponse (T (1000), 50);

    // Both stages start equal, so the first step has no dynamic part.
    EXPECT_EQ (calm[0], keen[0]);
    EXPECT_EQ (calm[0], wild[0]);

    // From the second sample on the first stage is ahead of the second, and that difference raises
    // the gain.
    for (size_t i = 1; i < calm.size(); ++i)
    {
        EXPECT_GT (keen[i], calm[i]) << i;
        // The gain stops at 1: no output ever passes the input.
        EXPECT_LE (wild[i], T (1)) << i;
        // Equality is allowed because both responses approach the same input.
        EXPECT_GE (wild[i], keen[i]) << i;
    }
}

TYPED_TEST (QmDynSmootherTest, channelsKeepTheirOwnStatesAndOnlyTwoExist)
{
    using T = TypeParam;
    qm::qmdsp::QmDynSmoother<T> s;
    s.prepare ({ 48000.0, 8, 3 });

    juce::AudioBuffer<T> buffer (3, 8);

    for (int ch = 0; ch < 3; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), T (ch + 1), 8);

    juce::dsp::AudioBlock<T> block (buffer);
    s.process (block);

    EXPECT_GT (buffer.getSample (1, 7), buffer.getSample (0, 7));   // twice the input, own state
    EXPECT_EQ (buffer.getSample (2, 7), T (3));                      // a third channel is left alone

    const T before0 = s.getLow2 (0), before1 = s.getLow2 (1);
    s.setState (T (9), 2);
    s.setState (T (9), -1);
    // A channel without a state returns its input unchanged, and the two writes above must not
    // land in the states of channels 0 and 1.
    EXPECT_EQ (s.processSample (T (5), 2), T (5));
    EXPECT_EQ (s.getLow2 (0), before0);
    EXPECT_EQ (s.getLow2 (1), before1);
}

TYPED_TEST (QmDynSmootherTest, channelOneTakesOverChannelZerosFirstStage)
{
    using T = TypeParam;
    qm::qmdsp::QmDynSmoother<T> s;
    s.prepare ({ 48000.0, 8, 2 });

    for (int i = 0; i < 20; ++i)
        s.processSample (T (1), 0);

    // After 20 samples channel 0's first stage is ahead of its second. Only the first is copied,
    // into both stages of channel 1.
    s.fixHistDif();
    EXPECT_EQ (s.getLow1 (1), s.getLow1 (0));
    EXPECT_EQ (s.getLow2 (1), s.getLow1 (0));

    // From there channel 1 behaves as a copy of that state would.
    qm::qmdsp::QmDynSmoother<T> copy;
    copy.prepare ({ 48000.0, 8, 2 });
    // setState gives both stages the same value, which matches what fixHistDif left in channel 1.
    copy.setState (s.getLow1 (0), 0);
    EXPECT_EQ (s.processSample (T (0.25), 1), copy.processSample (T (0.25), 0));
}

TYPED_TEST (QmDynSmootherTest, perVoiceStatesComeAndGoThroughTheCaller)
{
    using T = TypeParam;
    qm::qmdsp::QmDynSmoother<T> s;
    s.prepare ({ 48000.0, 4, 2 });

    std::array<T, 2> voiceLow1 { T (0.5), T (0.25) };
    std::array<T, 2> voiceLow2 { T (0.5), T (0.25) };
    juce::AudioBuffer<T> buffer (2, 4);
    buffer.clear();
    juce::dsp::AudioBlock<T> block (buffer);
    // The arrays are loaded into the states before the block and written back after it, so one
    // smoother can serve several voices in turn.
    s.process (block, voiceLow1, voiceLow2);

    EXPECT_LT (voiceLow2[0], T (0.5));
    // The output is the second stage, so the value handed back equals the last sample of the
    // block.
    EXPECT_EQ (voiceLow2[0], buffer.getSample (0, 3));
    EXPECT_EQ (voiceLow2[1], buffer.getSample (1, 3));
    EXPECT_EQ (voiceLow1[0], s.getLow1 (0));
}

} // namespace
