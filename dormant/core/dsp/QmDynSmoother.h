#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace qm::qmdsp
{

// A two-stage dynamic smoothing filter for one or two channels: two one-pole low-passes
// in series whose common gain rises with the distance between the stages, so the output
// follows fast changes quickly and settles slowly on small ones. With a sensitivity of 0
// it is a fixed two-stage low-pass at the base frequency.
template <typename T>
class QmDynSmoother
{
public:
    static constexpr int maxChannels = 2;

    QmDynSmoother() = default;

    // Takes the sample rate, clears the states and recomputes the base gain.
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;

    void setBaseFreqHz (T hz) noexcept;
    // Stored as 4 x the value; the base gain is recomputed as well.
    void setSens (T sensitivity) noexcept;
    void calcCoef() noexcept;

    // Channels 0 and 1 only; any other channel is ignored.
    void setState (T value, int channel) noexcept;
    // Channel 1 continues from channel 0's first stage, in both of its stages.
    void fixHistDif() noexcept;

    // One filter step for channel 0 or 1; another channel passes its input through.
    T processSample (T input, int channel) noexcept;

    // In place, sample by sample; channels beyond the second are left alone.
    void process (juce::dsp::AudioBlock<T>& block) noexcept;
    // As above, with the states taken from and given back to the caller (one set per voice).
    void process (juce::dsp::AudioBlock<T>& block, std::array<T, 2>& low1States, std::array<T, 2>& low2States) noexcept;

    T getBaseCoef() const noexcept                { return baseCoef; }
    T getSens() const noexcept                    { return sens; }
    T getSampleRate() const noexcept              { return sampleRate; }
    T getLow1 (int channel) const noexcept        { return low1[(size_t) (channel & 1)]; }
    T getLow2 (int channel) const noexcept        { return low2[(size_t) (channel & 1)]; }

private:
    T sampleRate = T (44100);
    T sampleRateInv = T (1) / T (44100);
    T baseFreqHz = T (2);
    T sens = T (1);
    T baseCoef = T (0);
    std::array<T, 2> low1 {};
    std::array<T, 2> low2 {};
};

} // namespace qm::qmdsp
