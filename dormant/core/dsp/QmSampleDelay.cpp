#include "dormant/core/dsp/QmSampleDelay.h"

#include <algorithm>
#include <cmath>

namespace qm::qmdsp
{

template <typename T>
void QmSampleDelay<T>::initialise (int newLengthSamples, int numChannels, int newDelaySamples)
{
    // Two samples at least, so that the farthest read keeps a pair of distinct samples.
    newLengthSamples = std::max (2, newLengthSamples);
    numChannels = std::clamp (numChannels, 0, maxChannels);

    memory.free();
    buffer = juce::dsp::AudioBlock<T> (memory, (size_t) numChannels, (size_t) newLengthSamples, 16);
    buffer.clear();

    writePos = {};
    bufStart = {};
    bufEnd = {};

    for (int ch = 0; ch < numChannels; ++ch)
    {
        T* start = buffer.getChannelPointer ((size_t) ch);
        writePos[(size_t) ch] = start;
        bufStart[(size_t) ch] = start;
        bufEnd[(size_t) ch] = start + newLengthSamples;
    }

    lengthSamples = newLengthSamples;
    delaySamples = newDelaySamples;
    lastDelaySec = {};
    frac = {};
    readOffset = {};
}

template <typename T>
void QmSampleDelay<T>::reset() noexcept
{
    buffer.clear();
}

template <typename T>
void QmSampleDelay<T>::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = static_cast<T> (spec.sampleRate);
    // 70 ms, the factor in single precision.
    delaySmoother.reset ((int) std::floor (spec.sampleRate * static_cast<double> (0.07f)));
}

template <typename T>
void QmSampleDelay<T>::setDelaySec (T seconds) noexcept
{
    delaySec = seconds > T (0) && std::isfinite (seconds) ? seconds : T (0);
    const auto target = static_cast<float> (delaySec);

    if (isFirstDelaySet)
    {
        delaySmoother.setCurrentAndTargetValue (target);
        isFirstDelaySet = false;
        return;
    }

    // The framework compares targets exactly; within float rounding a glide is left alone.
    const float old = delaySmoother.getTargetValue();
    const float diff = std::abs (target - old);

    if (diff <= 1.1754944e-38f || diff <= 1.1920929e-7f * std::max (std::abs (target), std::abs (old)))
        return;

    delaySmoother.setTargetValue (target);
}

template <typename T>
void QmSampleDelay<T>::setDelaySamples (int samples) noexcept
{
    delaySamples = std::clamp (samples, 0, lengthSamples - 1);
}

template <typename T>
void QmSampleDelay<T>::write (T input, size_t c) noexcept
{
    *writePos[c] = input;

    if (++writePos[c] == bufEnd[c])
        writePos[c] = bufStart[c];
}

template <typename T>
T QmSampleDelay<T>::processSample (T input, int channel) noexcept
{
    if (channel < 0 || channel >= getNumChannels())
        return input;

    const auto c = (size_t) channel;
    write (input, c);

    if (curDelaySec != lastDelaySec[c])
    {
        lastDelaySec[c] = curDelaySec;
        const T n = curDelaySec * sampleRate;
        // The whole samples from n in single precision, also in the double instance.
        const auto whole = static_cast<T> (std::floor (static_cast<float> (n)));
        frac[c] = std::min (n - whole, T (1));
        // The farthest read is lengthSamples - 1 behind, where the pair is still the two
        // oldest samples rather than the oldest and the newest.
        readOffset[c] = whole >= T (1) ? (int) std::min (whole, static_cast<T> (lengthSamples - 1)) : 1;
    }

    // r holds the sample written readOffset - 1 steps ago, p the one before it.
    T* r = writePos[c] - readOffset[c];

    if (r < bufStart[c])
        r += lengthSamples;

    T* p = r - 1;

    if (p < bufStart[c])
        p += lengthSamples;

    return *r + (*p - *r) * frac[c];
}

template <typename T>
void QmSampleDelay<T>::process (const juce::dsp::ProcessContextReplacing<T>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    const int channels = std::min ((int) input.getNumChannels(), getNumChannels());
    const auto n = output.getNumSamples();

    if (delaySec == T (0))
    {
        for (int ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < n; ++i)
                write (input.getSample (ch, (int) i), (size_t) ch);

        return;
    }

    for (size_t i = 0; i < n; ++i)
    {
        curDelaySec = static_cast<T> (delaySmoother.getNextValue());

        for (int ch = 0; ch < channels; ++ch)
            output.setSample (ch, (int) i, processSample (input.getSample (ch, (int) i), ch));
    }
}

template class QmSampleDelay<float>;
template class QmSampleDelay<double>;

} // namespace qm::qmdsp
