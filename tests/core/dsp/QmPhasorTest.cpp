/*
 * Checks the oscillator phase that clocks everything else: a value running from 0 up to, but not
 * including, 1. prepare fixes the sample rate, the ramp length and the work buffer; after that the
 * phase moves through process for blocks, processSample for single samples or advance for blocks
 * nobody renders, and these must agree. Frequency changes glide over a ramp, tempo and host
 * position can pull the phase into line, and offset and width shift only what is written out. Bad
 * numbers must leave the previous state standing.
 */
#include "core/dsp/QmPhasor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using qm::qmdsp::QmPhasor;

template <typename T>
juce::dsp::ProcessSpec specFor (double rate, juce::uint32 blockSize = 512)
{
    return { rate, blockSize, 2 };
}

// The phase is a running sum, so rounding errors pile up over a block; float needs far more room
// for them than double.
template <typename T>
constexpr double tolerance() { return std::is_same_v<T, float> ? 2.0e-5 : 1.0e-12; }

template <typename T>
class QmPhasorTest : public ::testing::Test
{
protected:
    // Longer than any block used below, so the space behind a shorter view can be inspected for
    // stray writes.
    QmPhasorTest() : buffer (2, 8192) { buffer.clear(); }

    void prepare (double rate, juce::uint32 blockSize = 512) { phasor.prepare (specFor<T> (rate, blockSize)); }

    // Returns a view of the first channels and samples of the fixture's buffer, so results can be
    // read through either of them.
    juce::dsp::AudioBlock<T> block (int channels, int samples)
    {
        return juce::dsp::AudioBlock<T> (buffer).getSubsetChannelBlock (0, static_cast<size_t> (channels))
                                                .getSubBlock (0, static_cast<size_t> (samples));
    }

    QmPhasor<T> phasor;
    juce::AudioBuffer<T> buffer;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QmPhasorTest, Precisions);

TYPED_TEST (QmPhasorTest, constructionValues)
{
    const auto& p = this->phasor;
    EXPECT_FALSE (p.isInitialized());
    EXPECT_FALSE (p.getSyncedState());
    EXPECT_EQ (p.getFrequency(), TypeParam (0.1));
    EXPECT_EQ (p.getBpm(), TypeParam (120));
    // 24000 is 60 x 48000 / 120, so the phasor assumes 48 kHz until prepare supplies a rate. The
    // ramp length is 0 until then.
    EXPECT_EQ (p.getSamplesPerBeat(), TypeParam (24000));
    EXPECT_EQ (p.getCurPhasePos(), TypeParam (0));
    EXPECT_EQ (p.getRampLength(), 0);
}

TYPED_TEST (QmPhasorTest, prepareSetsRateRampAndBuffer)
{
    struct Case { double rate; juce::uint32 blockSize; double period; int ramp; int buffer; };
    // The ramp is one percent of the rate, and the work buffer has at least 16 samples. Rates
    // below 1000, infinity and NaN are all replaced by 1000, which gives the period 0.001 and a
    // ramp of 10.
    const Case cases[] = {
        { 44100.0, 512, 1.0 / 44100.0, 441, 512 },
        { 48000.0, 8, 1.0 / 48000.0, 480, 16 },
        { 96000.0, 8192, 1.0 / 96000.0, 960, 8192 },
        { 1000.0, 64, 0.001, 10, 64 },
        { 500.0, 64, 0.001, 10, 64 },
        { std::numeric_limits<double>::quiet_NaN(), 64, 0.001, 10, 64 },
        { std::numeric_limits<double>::infinity(), 64, 0.001, 10, 64 },
    };

    for (const auto& c : cases)
    {
        QmPhasor<TypeParam> p;
        // Moved away from 0 first, so that the phase check below proves that prepare resets it.
        p.setPos (TypeParam (0.4));
        p.prepare (specFor<TypeParam> (c.rate, c.blockSize));

        EXPECT_TRUE (p.isInitialized());
        EXPECT_EQ (p.getRampLength(), c.ramp) << c.rate;
        EXPECT_EQ (p.getWorkBufferSize(), c.buffer) << c.rate;
        // The increment is frequency divided by rate, so multiplying by the rate and dividing by
        // the frequency has to return 1.
        EXPECT_NEAR (p.getSampleRate() * p.getPhaseIncFactor() / p.getFrequency(), 1.0, 1.0e-6) << c.rate;
        EXPECT_NEAR (1.0 / p.getSampleRate(), c.period, 1.0e-9) << c.rate;
        EXPECT_EQ (p.getCurPhasePos(), TypeParam (0));
        EXPECT_NEAR (p.getSamplesPerBeat(), 60.0 * p.getSampleRate() / 120.0, 1.0e-3);
    }
}

TYPED_TEST (QmPhasorTest, steadyBlockWritesRampAndReportsWrap)
{
    using T = TypeParam;
    this->prepare (48000.0);
    this->phasor.setFrequency (T (1));
    EXPECT_EQ (this->phasor.getRampLength(), 480);
    // setFrequency has just started a ramp towards 1 Hz; this call drops it, leaving a constant
    // increment for the block.
    this->phasor.setFrequencyWithoutSmooth (T (1));

    auto b = this->block (1, 480);
    EXPECT_FALSE (this->phasor.process (b, 480));

    // Each sample holds the phase before its own increment, so sample 0 is the starting phase and
    // sample i is i / 48000.
    for (int i : { 0, 1, 2, 100, 479 })
        EXPECT_NEAR (b.getSample (0, i), i / 48000.0, tolerance<T>()) << i;

    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.01, tolerance<T>());

    // 480 samples at 1 Hz add 0.01, so 0.995 passes 1 and ends at 0.005, which is what the return
    // value reports.
    this->phasor.setPos (T (0.995));
    EXPECT_TRUE (this->phasor.process (b, 480));
    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.005, tolerance<T>());
    EXPECT_NEAR (b.getSample (0, 479), 0.995 + 479 / 48000.0 - 1.0, 1.0e-4);
}

TYPED_TEST (QmPhasorTest, emptyRequestWritesNothing)
{
    using T = TypeParam;
    this->prepare (48000.0);
    this->phasor.setPos (T (0.3));
    auto b = this->block (1, 16);
    // A marker value that the phasor could not produce, so any write would show.
    b.fill (T (7));

    EXPECT_FALSE (this->phasor.process (b, 0));
    EXPECT_FALSE (this->phasor.process (b, -5));
    EXPECT_EQ (b.getSample (0, 0), T (7));
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0.3));
}

TYPED_TEST (QmPhasorTest, phaseOffsetIsAddedAndLimited)
{
    using T = TypeParam;
    this->prepare (48000.0);
    this->phasor.setPhaseOffset (T (0.25));
    this->phasor.setPos (T (0.9));
    EXPECT_NEAR (this->phasor.processSample(), 0.15, tolerance<T>());

    // processSample has moved the phase on, so it is set back before the block version is
    // compared.
    this->phasor.setPos (T (0.9));
    auto b = this->block (1, 4);
    this->phasor.process (b, 4);
    EXPECT_NEAR (b.getSample (0, 0), 0.15, tolerance<T>());

    struct Case { double in, stored; };
    // The offset is held within 0 to 0.9999, keeping it below a full cycle. The case 0.5 comes
    // last because the NaN check that follows expects it to survive.
    for (const Case c : { Case { 1.5, 0.9999 }, Case { -0.2, 0.0 }, Case { 0.5, 0.5 } })
    {
        this->phasor.setPhaseOffset (T (c.in));
        EXPECT_EQ (this->phasor.getPhaseOffset(), T (c.stored)) << c.in;
    }

    this->phasor.setPhaseOffset (std::numeric_limits<T>::quiet_NaN());
    EXPECT_EQ (this->phasor.getPhaseOffset(), T (0.5));

    this->phasor.setPos (T (0.2));
    // Whatever its name suggests, this getter includes the offset: 0.2 + 0.5 = 0.7.
    EXPECT_NEAR (this->phasor.getNonOffsetCurPhasePos(), 0.7, tolerance<T>());
}

TYPED_TEST (QmPhasorTest, frequencyChangeRampsOverOnePercentOfTheRate)
{
    using T = TypeParam;
    this->prepare (44100.0);
    this->phasor.setFrequencyWithoutSmooth (T (1));
    this->phasor.setFrequency (T (2));

    // getFrequency reports the target at once, while getCurrentFrequency follows the ramp.
    EXPECT_EQ (this->phasor.getFrequency(), T (2));
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 441);

    T lastPhase = this->phasor.getCurPhasePos();

    for (int i = 1; i <= 441; ++i)
    {
        this->phasor.processSample();
        const T f = this->phasor.getCurrentFrequency();

        if (i < 441)
        {
            ASSERT_LT (f, T (2)) << i;
            // The ramp is linear and already moves on the first sample, so after i samples it has
            // covered i / 441 of the way from 1 to 2.
            ASSERT_NEAR (f, 1.0 + i / 441.0, 1.0e-4) << i;
        }

        // The phase covers only about 0.015 of a cycle during this ramp, so it cannot wrap and
        // must grow with each sample.
        ASSERT_GT (this->phasor.getCurPhasePos(), lastPhase) << i;
        lastPhase = this->phasor.getCurPhasePos();
    }

    // The last ramp step has to land on the target itself, not on a sum that is merely close to
    // it.
    EXPECT_EQ (this->phasor.getCurrentFrequency(), T (2));
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 0);
}

TYPED_TEST (QmPhasorTest, sameFrequencyDoesNotRestartTheRamp)
{
    using T = TypeParam;
    this->prepare (44100.0);
    this->phasor.setFrequencyWithoutSmooth (T (1));
    this->phasor.setFrequency (T (2));

    for (int i = 0; i < 100; ++i)
        this->phasor.processSample();

    this->phasor.setFrequency (T (2));
    // 441 - 100 = 341: repeating the current target leaves the running ramp alone. Otherwise a
    // caller that sets the same frequency for each block would keep restarting it.
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 341);

    // A new target mid-ramp starts from the frequency already reached.
    const T reached = this->phasor.getCurrentFrequency();
    this->phasor.setFrequency (T (3));
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 441);
    this->phasor.processSample();
    // The first step covers 1/441 of the distance still to go, starting at about 1.227 and not at
    // the old target 2.
    EXPECT_NEAR (this->phasor.getCurrentFrequency(), reached + (3.0 - reached) / 441.0, 1.0e-5);
}

TYPED_TEST (QmPhasorTest, frequencySetterInputs)
{
    using T = TypeParam;

    // Before prepare there is no ramp: the change is immediate.
    this->phasor.setFrequency (T (5));
    EXPECT_EQ (this->phasor.getCurrentFrequency(), T (5));
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 0);

    // The sign of a frequency is dropped, in both setters.
    this->phasor.setFrequency (T (-3));
    EXPECT_EQ (this->phasor.getFrequency(), T (3));

    this->phasor.setFrequencyWithoutSmooth (T (-4));
    EXPECT_EQ (this->phasor.getFrequency(), T (4));
    EXPECT_EQ (this->phasor.getCurrentFrequency(), T (4));

    // Non-finite values are ignored by both setters, so the 4 from above has to remain as target
    // and as current frequency.
    for (T bad : { std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity() })
    {
        this->phasor.setFrequency (bad);
        this->phasor.setFrequencyWithoutSmooth (bad);
        EXPECT_EQ (this->phasor.getFrequency(), T (4));
        EXPECT_EQ (this->phasor.getCurrentFrequency(), T (4));
    }

    this->prepare (48000.0);
    this->phasor.setFrequency (T (2));
    // The immediate setter also cancels the ramp started just before; otherwise the frequency
    // would go on gliding.
    this->phasor.setFrequencyWithoutSmooth (T (6));
    EXPECT_EQ (this->phasor.getRampSamplesLeft(), 0);
    EXPECT_EQ (this->phasor.getCurrentFrequency(), T (6));
}

TYPED_TEST (QmPhasorTest, blockAndSampleAgreeThroughARamp)
{
    using T = TypeParam;
    QmPhasor<T> reference;

    // Both phasors get identical settings: one renders blocks, the other goes sample by sample and
    // serves as the reference.
    for (auto* p : { &this->phasor, &reference })
    {
        p->prepare (specFor<T> (44100.0, 512));
        p->setFrequencyWithoutSmooth (T (3));
        p->setPhaseOffset (T (0.1));
        p->setFrequency (T (40));
    }

    auto first = this->block (1, 300);
    this->phasor.process (first, 300);   // the ramp runs past this block

    // Keeps the reference level with the first block. Of the 441 ramp samples 141 remain, so the
    // second block contains both the rest of the ramp and the steady part.
    for (int k = 0; k < 300; ++k)
        reference.processSample();

    auto second = this->block (1, 500);
    this->phasor.process (second, 500);  // and ends inside this one

    for (int i = 0; i < 500; ++i)
        ASSERT_NEAR (second.getSample (0, i), reference.processSample(), 1.0e-4) << i;

    EXPECT_NEAR (this->phasor.getCurPhasePos(), reference.getCurPhasePos(), 1.0e-4);
    EXPECT_EQ (this->phasor.getCurrentFrequency(), T (40));
}

TYPED_TEST (QmPhasorTest, blockLongerThanPreparedIsProcessedWhole)
{
    using T = TypeParam;
    QmPhasor<T> reference;

    for (auto* p : { &this->phasor, &reference })
    {
        p->prepare (specFor<T> (48000.0, 64));
        p->setFrequencyWithoutSmooth (T (2));
        p->setFrequency (T (50));
    }

    // The work buffer keeps its prepared 64 samples, although the ramp alone takes 480 and the
    // block 5000. The rendering must therefore cope with both being longer than the buffer.
    EXPECT_EQ (this->phasor.getWorkBufferSize(), 64);

    constexpr int longBlock = 5000;
    auto b = this->block (2, longBlock);
    this->phasor.setWidth2 (T (0.5));
    this->phasor.process (b, longBlock);

    for (int i = 0; i < longBlock; ++i)
    {
        const T expected = reference.processSample();
        ASSERT_NEAR (b.getSample (0, i), expected, 1.0e-3) << i;
        // The second channel is the first plus the width, wrapped after the addition: 0.7 + 0.5
        // gives 0.2.
        ASSERT_NEAR (b.getSample (1, i), QmPhasor<T>::wrap (expected + T (0.5)), 1.0e-3) << i;
    }

    EXPECT_NEAR (this->phasor.getCurPhasePos(), reference.getCurPhasePos(), 1.0e-3);
}

TYPED_TEST (QmPhasorTest, requestBeyondTheBlockWritesOnlyTheBlock)
{
    using T = TypeParam;
    this->prepare (48000.0, 64);
    // 240 Hz at 48 kHz is an increment of 0.005, so the 100 requested samples come to half a cycle
    // although only 32 fit in the block.
    this->phasor.setFrequencyWithoutSmooth (T (240));

    this->buffer.clear();
    auto b = this->block (1, 32);
    this->phasor.process (b, 100);

    // Sample 32 lies just behind the view, so a write past the end of the block would land there.
    EXPECT_EQ (this->buffer.getSample (0, 32), T (0));
    EXPECT_NEAR (b.getSample (0, 31), 31 * 0.005, 1.0e-5);
    // The clock still moves by the full request, so it stays in time.
    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.5, 1.0e-5);

    // The same with a ramp running.
    this->phasor.setFrequency (T (960));
    // The ramp takes 480 samples, far more than the 32 in the block, so it runs on and ends where
    // nothing may be written.
    this->phasor.process (b, 1000);
    EXPECT_EQ (this->buffer.getSample (0, 32), T (0));
}

TYPED_TEST (QmPhasorTest, secondChannelCarriesTheWidth)
{
    using T = TypeParam;
    this->prepare (48000.0);
    // At 0 Hz the phase stands still, so each sample of the block holds the same value and any
    // index will do for the check.
    this->phasor.setFrequencyWithoutSmooth (T (0));
    this->phasor.setWidth2 (T (0.3));
    this->phasor.setPos (T (0.8));

    auto b = this->block (2, 8);
    this->phasor.process (b, 8);
    EXPECT_NEAR (b.getSample (0, 3), 0.8, tolerance<T>());
    // 0.8 + 0.3 = 1.1 wraps to 0.1.
    EXPECT_NEAR (b.getSample (1, 3), 0.1, 1.0e-6);

    // setWidth stores half of what it is given, whereas setWidth2 stores the value as it is.
    this->phasor.setWidth (T (0.6));
    EXPECT_NEAR (this->phasor.getWidth(), 0.3, tolerance<T>());

    this->phasor.setWidth2 (T (0));
    this->phasor.process (b, 8);
    EXPECT_EQ (b.getSample (1, 5), b.getSample (0, 5));
}

TYPED_TEST (QmPhasorTest, syncToHostFollowsTheBeat)
{
    using T = TypeParam;
    this->prepare (48000.0);
    this->phasor.setBpm (T (120));
    this->phasor.setFrequencyWithoutSmooth (T (2));

    // 1.25 beats of 0.5 s at two cycles per second: 1.25 cycles.
    this->phasor.syncToHost (T (1.25));
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0)) << "unsynced phasors ignore the host";

    this->phasor.setSyncedState (T (1));
    EXPECT_TRUE (this->phasor.getSyncedState());

    // At these settings one beat is exactly one cycle, so the phase is the fractional part of the
    // position. Positions before the start count up to the next whole beat: -0.25 gives 0.75.
    struct Case { double ppq, phase; };
    for (const Case c : { Case { 1.25, 0.25 }, Case { -0.25, 0.75 }, Case { 0.1, 0.1 }, Case { 10.3, 0.3 } })
    {
        this->phasor.syncToHost (T (c.ppq));
        EXPECT_NEAR (this->phasor.getCurPhasePos(), c.phase, tolerance<T>()) << c.ppq;
    }

    // From 2^23 for float and 2^52 for double, neighbouring numbers are at least 1 apart. Such a
    // position has no fraction left, and the phase must come out as 0 and not as some leftover.
    const T huge = std::is_same_v<T, float> ? T (1.0e7) : T (1.0e16);
    this->phasor.syncToHost (huge);
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0));

    this->phasor.setPos (T (0.6));
    this->phasor.syncToHost (std::numeric_limits<T>::quiet_NaN());
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0.6));
}

TYPED_TEST (QmPhasorTest, softSyncVariants)
{
    using T = TypeParam;
    this->prepare (48000.0);
    this->phasor.setSyncedState (T (0.75));
    this->phasor.setFrequencyWithoutSmooth (T (2));   // one cycle per beat at 120 BPM

    // 0.005 away from the host phase is near enough for syncToHost2 to jump straight onto it.
    this->phasor.setPos (T (0.505));
    this->phasor.syncToHost2 (T (0.5));
    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.5, tolerance<T>());

    // From 0.4 away it goes only 3 percent of the distance, to 0.888, so a large error is worked
    // off over several calls instead of one audible jump.
    this->phasor.setPos (T (0.9));
    this->phasor.syncToHost2 (T (0.5));
    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.97 * 0.9 + 0.03 * 0.5, 1.0e-6);

    // syncToHost3 is stricter about what counts as near: 0.0008 is corrected in full, while 0.002,
    // further down, is left entirely alone.
    this->phasor.setPos (T (0.5008));
    this->phasor.syncToHost3 (T (0.5));
    EXPECT_NEAR (this->phasor.getCurPhasePos(), 0.5, tolerance<T>());

    this->phasor.setPos (T (0.502));
    this->phasor.syncToHost3 (T (0.5));
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0.502));
}

TYPED_TEST (QmPhasorTest, tempoNeverReachesADivisionUnchecked)
{
    using T = TypeParam;
    this->prepare (48000.0);

    this->phasor.setBpm (T (5));
    // Positive tempos have a floor of 10 BPM, where a beat lasts 60 x 48000 / 10 = 288000 samples.
    EXPECT_EQ (this->phasor.getBpm(), T (10));
    EXPECT_EQ (this->phasor.getSamplesPerBeat(), T (288000));

    this->phasor.setBpm (T (140));

    // Zero, negative and non-finite tempos are refused outright instead of being raised to the
    // floor, so the earlier 140 stays in force. The minus zero is there because it compares equal
    // to zero.
    for (T bad : { T (0), T (-0.0), T (-120), std::numeric_limits<T>::quiet_NaN(),
                   std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity() })
    {
        this->phasor.setBpm (bad);
        EXPECT_EQ (this->phasor.getBpm(), T (140));
        EXPECT_TRUE (std::isfinite (this->phasor.getSamplesPerBeat()));
    }

    EXPECT_NEAR (this->phasor.getSamplesPerBeat(), 60.0 * 48000.0 / 140.0, 0.01);
}

TYPED_TEST (QmPhasorTest, wrapKeepsEveryValueInsideTheCycle)
{
    using T = TypeParam;
    struct Case { double in, out; };
    for (const Case c : { Case { 0.0, 0.0 }, Case { 1.0, 0.0 }, Case { 1.25, 0.25 }, Case { 3.5, 0.5 },
                          Case { -0.25, 0.75 }, Case { -2.0, 0.0 } })
        EXPECT_NEAR (QmPhasor<T>::wrap (T (c.in)), c.out, tolerance<T>()) << c.in;

    // The smallest negative number plus 1 rounds to exactly 1, which lies outside the cycle.
    // Without special care wrap would return that 1, and whatever uses the phase as an index could
    // step past its end.
    const T tinyNegative = -std::numeric_limits<T>::denorm_min();
    const T wrapped = QmPhasor<T>::wrap (tinyNegative);
    EXPECT_GE (wrapped, T (0));
    EXPECT_LT (wrapped, T (1));
}

// The running sum taken in jumps must land on the very bits of the sample-by-sample
// walk, for every kind of increment: dyadic ones (no rounding), ones that round to a half
// unit somewhere, tiny ones that stall the phase, and plain rates.
TYPED_TEST (QmPhasorTest, accumulatedPhaseMatchesTheWalkBitForBit)
{
    using T = TypeParam;
    // A fixed seed, so a failing trial number can be reproduced.
    juce::Random random (4711);
    const T special[] = { T (0), std::ldexp (T (1), -14), std::ldexp (T (3), -26), std::ldexp (T (1), -60),
                          T (1) / T (48000), T (0.3), std::numeric_limits<T>::denorm_min() };

    for (int trial = 0; trial < 3000; ++trial)
    {
        // The first 700 trials go through the seven special increments a hundred times; the others
        // draw one between 0.1 and 10^-8, spread evenly over the powers of ten.
        const T inc = trial < 700 ? special[(size_t) trial % std::size (special)]
                                  : static_cast<T> (std::pow (10.0, -1.0 - 7.0 * random.nextDouble()));
        // Every fifth trial starts at 0 and every seventh at a power of two from 1 down to 2^-39,
        // because the spacing of floating-point numbers changes at powers of two.
        T p = trial % 5 == 0 ? T (0) : static_cast<T> (random.nextDouble());
        if (trial % 7 == 0)
            p = std::ldexp (T (1), -random.nextInt (40));
        const int steps = random.nextInt (4000);

        // The reference adds and wraps once per sample, rounding each time. A single
        // multiplication by the number of steps would round differently.
        T walked = p;
        for (int i = 0; i < steps; ++i)
            walked = QmPhasor<T>::wrap (walked + inc);

        // Compared without tolerance: even a last-bit difference would make a skipped block drift
        // away from a rendered one.
        ASSERT_EQ (QmPhasor<T>::accumulate (p, inc, steps), walked)
            << "trial " << trial << " p " << (double) p << " inc " << (double) inc << " steps " << steps;
    }
}

// What an engine reads without rendering (one sample, or the phase after a skipped block)
// equals what a rendered block holds, with and without a ramp and an offset.
TYPED_TEST (QmPhasorTest, valueAtAndAdvanceAgreeWithProcess)
{
    using T = TypeParam;
    juce::Random random (99);

    for (int trial = 0; trial < 60; ++trial)
    {
        // One phasor renders each block; the other is only asked for values and then advanced.
        // They start out identical and are never realigned, so a difference in one block carries
        // into the next.
        QmPhasor<T> rendered, skipped;
        const T frequency = T (0.5) + T (30) * static_cast<T> (random.nextFloat());
        const T start = static_cast<T> (random.nextFloat());
        const T offset = trial % 3 == 0 ? T (0) : static_cast<T> (random.nextFloat());

        for (auto* p : { &rendered, &skipped })
        {
            p->prepare (specFor<T> (48000.0, 512));
            p->setFrequencyWithoutSmooth (frequency);
            p->setPos (start);
            p->setPhaseOffset (offset);
        }

        const T next = T (1) + T (50) * static_cast<T> (random.nextFloat());

        for (int blockNumber = 0; blockNumber < 4; ++blockNumber)
        {
            // Even trials start a ramp before the second block. It lasts 480 samples and blocks
            // have 1 to 512, so it may end inside a block or stretch over several.
            if (blockNumber == 1 && trial % 2 == 0)   // a ramp across the next blocks
                for (auto* p : { &rendered, &skipped })
                    p->setFrequency (next);

            const int n = 1 + random.nextInt (512);
            std::vector<T> expected;
            // All values are read before advance, counted from the start of the block. Reading
            // must not move the phasor, or the comparison of the two states below would fail.
            for (int i = 0; i < n; ++i)
                expected.push_back (skipped.valueAt (i));

            auto b = this->block (1, n);
            rendered.process (b, n);
            skipped.advance (n);

            for (int i = 0; i < n; ++i)
                ASSERT_EQ (expected[(size_t) i], b.getSample (0, i)) << "trial " << trial << " sample " << i;

            // Phase, current frequency and remaining ramp together determine the next block, so
            // all three have to match exactly, not just the samples.
            ASSERT_EQ (skipped.getCurPhasePos(), rendered.getCurPhasePos()) << "trial " << trial;
            ASSERT_EQ (skipped.getCurrentFrequency(), rendered.getCurrentFrequency());
            ASSERT_EQ (skipped.getRampSamplesLeft(), rendered.getRampSamplesLeft());
        }
    }
}

} // namespace
