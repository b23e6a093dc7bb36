#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

namespace qm::qmdsp
{

// A circular delay line for one or two channels, read at a fractional distance with
// linear interpolation; the delay time glides linearly over 70 ms when it changes.
//
// The memory is made by initialise (which allocates: call it during setup); processing
// neither allocates nor locks.
template <typename T>
class QmSampleDelay
{
public:
    static constexpr int maxChannels = 2;

    QmSampleDelay() = default;

    // Replaces the memory: numChannels (at most two) channels of lengthSamples samples
    // (at least two), cleared. delaySamples is stored as given.
    void initialise (int lengthSamples, int numChannels, int delaySamples);
    // Clears the memory; the write positions stay.
    void reset() noexcept;
    // Takes the sample rate and sets the glide length to 70 ms; any glide ends at its target.
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    // Seconds; 0 or less (or not finite) passes the signal through. The first call
    // jumps, later ones glide.
    void setDelaySec (T seconds) noexcept;
    // Limited to 0 .. lengthSamples - 1. Processing does not use it.
    void setDelaySamples (int samples) noexcept;
    // Does nothing: the read offset follows the delay time by itself.
    void calcDelayOffsetAndFrac() noexcept {}

    // One delay step at the current delay time for channel 0 or 1; a channel the delay
    // does not hold passes its input through.
    T processSample (T input, int channel) noexcept;
    // In place; channels beyond those the delay holds are left alone.
    void process (const juce::dsp::ProcessContextReplacing<T>& context) noexcept;

    int getDelaySamples() const noexcept        { return delaySamples; }
    int getLengthSamples() const noexcept       { return lengthSamples; }
    int getNumChannels() const noexcept         { return (int) buffer.getNumChannels(); }
    T getDelaySec() const noexcept              { return delaySec; }
    T getCurrentDelaySec() const noexcept       { return curDelaySec; }
    int getReadOffset (int channel) const noexcept  { return readOffset[(size_t) (channel & 1)]; }
    T getFrac (int channel) const noexcept          { return frac[(size_t) (channel & 1)]; }

private:
    void write (T input, size_t channel) noexcept;

    juce::HeapBlock<char> memory;
    juce::dsp::AudioBlock<T> buffer;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> delaySmoother;
    bool isFirstDelaySet = true;
    T curDelaySec = T (0);
    std::array<T, 2> lastDelaySec {};
    T sampleRate = T (44100);
    int delaySamples = 128;
    int lengthSamples = 1024;
    T delaySec = T (0);
    std::array<T, 2> frac {};
    std::array<int, 2> readOffset {};
    std::array<T*, 2> writePos {};
    std::array<T*, 2> bufStart {};
    std::array<T*, 2> bufEnd {};

    JUCE_DECLARE_NON_COPYABLE (QmSampleDelay)
};

} // namespace qm::qmdsp
