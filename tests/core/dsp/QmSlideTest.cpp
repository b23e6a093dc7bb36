/*
 * Checks a smoother that moves each channel's state toward its input by a fixed fraction per
 * sample, with one fraction for rising and one for falling. Each test runs for float and double on
 * a fresh slide and buffer, so values set in one cannot reach the next. Slide times turn into
 * fractions through the sample rate, so tests that depend on a time call prepare before they set
 * it.
 */
#include "core/dsp/QmSlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using qm::qmdsp::QmSlide;

template <typename T>
class QmSlideTest : public ::testing::Test
{
protected:
    // One channel more than prepare announces, so a test can see that the third stays untouched.
    QmSlideTest() : buffer (3, 32) { buffer.clear(); }

    void prepare (double rate) { slide.prepare ({ rate, 32, 2 }); }

    juce::dsp::AudioBlock<T> block (int channels)
    {
        return juce::dsp::AudioBlock<T> (buffer).getSubsetChannelBlock (0, static_cast<size_t> (channels));
    }

    QmSlide<T> slide;
    juce::AudioBuffer<T> buffer;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QmSlideTest, Precisions);

TYPED_TEST (QmSlideTest, slideTimeBecomesCoefficient)
{
    using T = TypeParam;
    EXPECT_EQ (this->slide.getSampleRate(), T (1000));
    EXPECT_EQ (this->slide.getSlideUpCoef(), T (0.001));

    // The coefficient is 1 / (seconds * rate), with the time counted as at least 10 samples:
    // 0.0001 s at 48000 is 4.8 samples and gives 0.1, not 0.208. Zero and negative times meet the
    // same limit.
    struct Case { double rate, seconds, coefficient; };
    const Case cases[] = {
        { 48000.0, 0.01, 1.0 / 480.0 },
        { 48000.0, 0.0001, 0.1 },         // 4.8 samples
        { 48000.0, 0.005, 1.0 / 240.0 },
        { 1000.0, 0.005, 0.1 },           // 5 samples
        { 1000.0, 0.0105, 1.0 / 10.5 },
        { 1000.0, 0.0, 0.1 },
        { 1000.0, -1.0, 0.1 },
    };

    for (const auto& c : cases)
    {
        this->prepare (c.rate);
        this->slide.setSlideUp (T (c.seconds));
        this->slide.setSlideDown (T (c.seconds));
        EXPECT_NEAR (this->slide.getSlideUpCoef(), c.coefficient, 1.0e-7) << c.rate << " " << c.seconds;
        EXPECT_EQ (this->slide.getSlideDownCoef(), this->slide.getSlideUpCoef());
    }

    this->slide.setSlideUp (std::numeric_limits<T>::quiet_NaN());
    EXPECT_EQ (this->slide.getSlideUpCoef(), T (0.1));
}

TYPED_TEST (QmSlideTest, risesAndFallsWithTheirOwnCoefficients)
{
    using T = TypeParam;
    this->prepare (1000.0);
    this->slide.setSlideUp (T (0.001));    // 0.1
    this->slide.setSlideDown (T (0.02));   // 1/20

    auto b = this->block (1);
    b.getSubBlock (0, 3).fill (T (1));
    this->slide.processBlock (b, 3);

    // Each output is state + 0.1 * (1 - state): 0 + 0.1, then 0.1 + 0.09, then 0.19 + 0.081.
    EXPECT_NEAR (b.getSample (0, 0), 0.1, 1.0e-7);
    EXPECT_NEAR (b.getSample (0, 1), 0.19, 1.0e-7);
    EXPECT_NEAR (b.getSample (0, 2), 0.271, 1.0e-7);
    EXPECT_NEAR (this->slide.getState (0), 0.271, 1.0e-7);

    b.fill (T (0));
    this->slide.processBlock (b, 2);
    EXPECT_NEAR (b.getSample (0, 0), 0.271 * 0.95, 1.0e-7);
    EXPECT_NEAR (b.getSample (0, 1), 0.271 * 0.95 * 0.95, 1.0e-7);
}

TYPED_TEST (QmSlideTest, channelsKeepTheirOwnState)
{
    using T = TypeParam;
    this->prepare (1000.0);
    this->slide.setSlideUp (T (0));
    this->slide.setSlideDown (T (0));
    this->slide.setState (T (0.5), 1);
    this->slide.setState (T (9), 2);   // no such channel: ignored

    auto b = this->block (3);
    b.fill (T (1));
    this->slide.processBlock (b, 1);

    EXPECT_NEAR (b.getSample (0, 0), 0.1, 1.0e-7);
    // Channel 1 starts at 0.5 and covers a tenth of the way to 1, since a zero time still means 10
    // samples.
    EXPECT_NEAR (b.getSample (1, 0), 0.55, 1.0e-7);
    EXPECT_EQ (b.getSample (2, 0), T (1)) << "a third channel is left alone";
    EXPECT_EQ (b.getSample (0, 1), T (1)) << "samples past the request are left alone";

    this->slide.reset();
    EXPECT_EQ (this->slide.getState (0), T (0));
    EXPECT_EQ (this->slide.getState (1), T (0));
}

TYPED_TEST (QmSlideTest, tinyStatesFlushAfterEveryBlock)
{
    using T = TypeParam;
    auto b = this->block (2);

    this->slide.setState (T (5.0e-9), 0);
    this->slide.setState (T (-2.0e-8), 1);
    // No samples are processed, yet the flush still runs: 5.0e-9 becomes zero and -2.0e-8 stays.
    this->slide.processBlock (b, 0);
    EXPECT_EQ (this->slide.getState (0), T (0));
    EXPECT_EQ (this->slide.getState (1), T (-2.0e-8));

    this->slide.setState (T (1.0e-8f), 0);
    this->slide.processBlock (b, -1);
    EXPECT_EQ (this->slide.getState (0), T (0));
}

TYPED_TEST (QmSlideTest, brokenInputDoesNotStick)
{
    using T = TypeParam;
    auto b = this->block (1);
    b.fill (T (0.5));
    b.setSample (0, 3, std::numeric_limits<T>::quiet_NaN());

    this->slide.processBlock (b, 8);
    // The samples after the NaN are 0.5, so a state of exactly 0 shows that the reset comes after
    // the whole block. A NaN kept in the state would spoil all later output.
    EXPECT_EQ (this->slide.getState (0), T (0));

    b.fill (T (1));
    this->slide.processBlock (b, 1);
    EXPECT_TRUE (std::isfinite (b.getSample (0, 0)));
}

} // namespace
