/*
 * Mixes a random signal made of straight segments into an accumulator. setNoiseLev sets the clock
 * rate and the level, and process runs the clock, picks the segment and applies the level. The
 * last phase and both segment ends carry over between blocks.
 */
#pragma once

// The definitions of RndSigGen, for the files that instantiate it.
#include "modulation/RndSigGen.h"

#include <cmath>
#include <limits>

template <typename T>
void RndSigGen<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    phasor.prepare (spec);
    work.setSize (1, (int) juce::jmax<juce::uint32> (1, spec.maximumBlockSize));
    work.clear();
    random.setSeedRandomly();
}

template <typename T>
void RndSigGen<T>::setNoiseLev (T jitterAmount) noexcept
{
    T f = T (100) * std::pow (jitterAmount, T (2.5));

    // Written as a negated comparison so that NaN also ends up at the minimum. An amount of 0.25
    // gives 3.125 Hz and a level of about 0.0208.
    if (! (f > T (0.0001)))
        f = T (0.0001);

    if (! std::isfinite (f))
        f = std::numeric_limits<T>::max();

    phasor.setFrequency (f);
    level = T (0.0066666) * f;
}

template <typename T>
void RndSigGen<T>::process (T* accumulator, int n) noexcept
{
    // Before prepare the work buffer is empty, so n becomes 0 and the accumulator is left
    // untouched.
    n = juce::jlimit (0, work.getNumSamples(), n);

    if (n == 0)
        return;

    juce::dsp::AudioBlock<T> block (work);
    phasor.process (block, n);

    // The wrap test and the segment run in single precision in every instance.
    const auto after = static_cast<T> (static_cast<float> (phasor.getCurPhasePos()));

    // A wrap shows as an end phase below that of the previous block, such as 0.9 followed by 0.1.
    // The test runs once per block, so at most one target is drawn, and its segment covers the
    // whole block.
    if (lastPhase > after)
    {
        from = to;
        to = (static_cast<T> (random.nextFloat()) - T (0.5)) * T (2);
    }

    const T* g = work.getReadPointer (0);

    for (int i = 0; i < n; ++i)
    {
        auto segment = static_cast<float> (from + (to - from) * g[i]);

        if (std::isnan (segment))
            segment = 0.0f;

        accumulator[i] = (accumulator[i] + static_cast<T> (segment)) * level;
    }

    lastPhase = after;
}
