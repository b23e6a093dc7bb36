/*
 * Low-pass filters audio in place through a two-pole core that holds one state per channel. Cutoff
 * and Q are turned into core gains by calcCoef, which each setter runs, and processSample then
 * takes the core's low output. After prepare brings a new sample rate, a setter or calcCoef has to
 * run, or the gains still belong to the old rate.
 */
#include "dormant/core/dsp/LpLin.h"

#include <algorithm>
#include <cmath>

namespace qm::qmdsp
{

template <typename T>
void LpLin<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (static_cast<T> (spec.sampleRate) != sampleRate)
    {
        sampleRate = static_cast<T> (spec.sampleRate);
        sampleRateInv = T (1) / sampleRate;
    }

    reset();
}

template <typename T>
void LpLin<T>::reset()
{
    core.reset();
}

template <typename T>
void LpLin<T>::setCutoff (float hz) noexcept
{
    cutoffHz = static_cast<T> (hz);
    calcCoef();
}

template <typename T>
void LpLin<T>::setQ (float newQ) noexcept
{
    q = static_cast<T> (newQ);
    calcCoef();
}

template <typename T>
void LpLin<T>::calcCoef() noexcept
{
    // At the default 12000 Hz and 44100 Hz this is tan(0.855), about 1.15. The tangent has its
    // pole at half the sample rate, so callers keep the cutoff below that, and q above 0 for the
    // division that follows.
    const T g = std::tan (juce::MathConstants<T>::pi * cutoffHz * sampleRateInv);
    core.setGains (g, T (1) / q);
    m0 = T (0);
    m1 = T (0);
    m2 = T (1);
}

template <typename T>
T LpLin<T>::processSample (T input, int channel) noexcept
{
    if (channel != 0 && channel != 1)
        return input;

    // The integrators are updated in double also in the float instance.
    return m2 * core.template step<double> (input, channel).low;
}

template <typename T>
void LpLin<T>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int channels = std::min (2, (int) block.getNumChannels());
    const auto n = block.getNumSamples();

    for (int ch = 0; ch < channels; ++ch)
    {
        float* data = block.getChannelPointer ((size_t) ch);

        // Samples are converted to T for the filter and back to float for the block, so the double
        // instance also runs on float audio.
        for (size_t i = 0; i < n; ++i)
            data[i] = static_cast<float> (processSample (static_cast<T> (data[i]), ch));
    }
}

template class LpLin<float>;
template class LpLin<double>;

} // namespace qm::qmdsp
