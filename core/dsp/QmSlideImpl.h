#pragma once

// The definitions of QmSlide, for the files that instantiate it.
#include "core/dsp/QmSlide.h"

#include <algorithm>
#include <cmath>

namespace qm::qmdsp
{

template <typename T>
void QmSlide<T>::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = static_cast<T> (spec.sampleRate);
}

template <typename T>
void QmSlide<T>::reset() noexcept
{
    state[0] = T (0);
    state[1] = T (0);
}

template <typename T>
T QmSlide<T>::coefficientFor (T seconds) const noexcept
{
    const T n = seconds * sampleRate;

    // Ten samples or fewer (and anything that is not a number) get a fixed fast glide.
    return n > T (10) ? T (1) / n : T (0.1);
}

template <typename T>
void QmSlide<T>::setState (T value, int channel) noexcept
{
    if (channel == 0 || channel == 1)
        state[channel] = value;
}

template <typename T>
void QmSlide<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    const int numChannels = std::min (2, static_cast<int> (block.getNumChannels()));
    const int n = std::min (numSamples, static_cast<int> (block.getNumSamples()));

    for (int ch = 0; ch < numChannels; ++ch)
    {
        T* data = block.getChannelPointer (static_cast<size_t> (ch));
        T y = state[ch];

        for (int i = 0; i < n; ++i)
        {
            const T x = data[i];
            y += (x - y) * (x > y ? upCoef : downCoef);
            data[i] = y;
        }

        state[ch] = y;
    }

    // Flush tiny states so a decayed glide does not crawl through denormals. The
    // threshold is the single-precision 1e-8 in both instances. A state that is not
    // finite would stick for good, so it restarts from 0 as well.
    constexpr T flushLimit = static_cast<T> (1.0e-8f);

    for (auto& s : state)
        if (std::abs (s) <= flushLimit || ! std::isfinite (s))
            s = T (0);
}

} // namespace qm::qmdsp
