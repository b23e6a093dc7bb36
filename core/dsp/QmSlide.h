#pragma once

#include <juce_dsp/juce_dsp.h>

namespace qm::qmdsp
{

// One-pole slew limiter with separate rise and fall times, applied in place to one or
// two channels. A slide time t gives a time constant of about t seconds.
template <typename T>
class QmSlide
{
public:
    QmSlide() = default;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;

    void setSlideUp (T seconds) noexcept    { upCoef = coefficientFor (seconds); }
    void setSlideDown (T seconds) noexcept  { downCoef = coefficientFor (seconds); }

    // Channel 0 or 1; other channels are ignored.
    void setState (T value, int channel) noexcept;
    // Catches calls that pass the channel first: that order would otherwise compile
    // through silent conversions.
    void setState (int channel, T value) = delete;

    // Channels beyond the second and samples beyond the block are left alone.
    void processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    T getState (int channel) const noexcept  { return state[channel & 1]; }
    T getSlideUpCoef() const noexcept        { return upCoef; }
    T getSlideDownCoef() const noexcept      { return downCoef; }
    T getSampleRate() const noexcept         { return sampleRate; }

private:
    T coefficientFor (T seconds) const noexcept;

    T sampleRate = T (1000);
    T state[2] = { T (0), T (0) };
    T upCoef = T (0.001);
    T downCoef = T (0.001);
};

} // namespace qm::qmdsp
