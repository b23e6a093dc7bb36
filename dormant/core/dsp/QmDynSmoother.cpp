/*
 * Smooths a signal with two one-pole stages whose shared gain is recomputed for each sample from
 * the distance between them. calcCoef supplies the lowest gain, from the base frequency and sample
 * rate, and setSens scales how strongly the distance adds to it. The stage states persist between
 * calls, so consecutive blocks join without a jump.
 */
#include "dormant/core/dsp/QmDynSmoother.h"

#include <algorithm>
#include <cmath>

namespace qm::qmdsp
{

template <typename T>
void QmDynSmoother<T>::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = static_cast<T> (spec.sampleRate);
    sampleRateInv = T (1) / sampleRate;
    reset();
    calcCoef();
}

template <typename T>
void QmDynSmoother<T>::reset() noexcept
{
    low1 = {};
    low2 = {};
}

template <typename T>
void QmDynSmoother<T>::setBaseFreqHz (T hz) noexcept
{
    baseFreqHz = hz;
    calcCoef();
}

template <typename T>
void QmDynSmoother<T>::setSens (T sensitivity) noexcept
{
    sens = T (4) * sensitivity;
    calcCoef();
}

template <typename T>
void QmDynSmoother<T>::calcCoef() noexcept
{
    // The angle in the sample type (pi of that type), the tangent and the quotient in double.
    const T angle = juce::MathConstants<T>::pi * baseFreqHz * sampleRateInv;
    const double t = std::tan (static_cast<double> (angle));
    // At the defaults of 2 Hz and 44100 Hz, t is about 0.000142 and the gain about 0.000285.
    baseCoef = static_cast<T> (2.0 * t / (1.0 + t));
}

template <typename T>
void QmDynSmoother<T>::setState (T value, int channel) noexcept
{
    if (channel == 0 || channel == 1)
    {
        // Equal stages have no distance between them, so smoothing resumes from value at the base
        // gain.
        low1[(size_t) channel] = value;
        low2[(size_t) channel] = value;
    }
}

template <typename T>
void QmDynSmoother<T>::fixHistDif() noexcept
{
    low1[1] = low1[0];
    low2[1] = low1[0];
}

template <typename T>
T QmDynSmoother<T>::processSample (T input, int channel) noexcept
{
    if (channel != 0 && channel != 1)
        return input;

    const auto c = (size_t) channel;
    const T s1 = low1[c];
    const T s2 = low2[c];
    // Uses the distance left by the previous sample. With sens at 4, a distance of 0.25 already
    // reaches the limit of 1, where a stage lands exactly on its input; a larger gain would
    // overshoot it.
    const T g = std::min (T (1), baseCoef + sens * std::abs (s1 - s2));

    low1[c] = s1 + g * (input - s1);
    // The second stage follows the first stage's new value, so at a gain of 1 the input reaches
    // the output within the same sample.
    low2[c] = s2 + g * (low1[c] - s2);
    return low2[c];
}

template <typename T>
void QmDynSmoother<T>::process (juce::dsp::AudioBlock<T>& block) noexcept
{
    const int channels = std::min (maxChannels, (int) block.getNumChannels());
    const auto n = block.getNumSamples();

    for (int ch = 0; ch < channels; ++ch)
    {
        T* data = block.getChannelPointer ((size_t) ch);

        for (size_t i = 0; i < n; ++i)
            data[i] = processSample (data[i], ch);
    }
}

template <typename T>
void QmDynSmoother<T>::process (juce::dsp::AudioBlock<T>& block, std::array<T, 2>& low1States,
                                std::array<T, 2>& low2States) noexcept
{
    // The voice's states replace the filter's own and also stay here afterwards, so a later call
    // without state arrays continues from this voice.
    low1 = low1States;
    low2 = low2States;
    process (block);
    low1States = low1;
    low2States = low2;
}

template class QmDynSmoother<float>;
template class QmDynSmoother<double>;

} // namespace qm::qmdsp
