/*
 * Turns the macro values into block channels: each knob passes through its own smoother, while
 * buttons are written straight from the data. prepare sets the glide length; processBlock takes
 * new targets through updateParamState before it renders. skipBlock only checks whether leaving
 * out the rendering would lose glide movement. The smoothers carry the state from one block to the
 * next.
 */
#pragma once

// The definitions of QmMod_MacroEngine, for the files that instantiate it.
#include "modulation/QmMod_MacroEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>


template <typename T>
QmMod_MacroEngine<T>::QmMod_MacroEngine (MacroData<T>& macroData)
    : QmMod2_EngineBase<T> (0), data (macroData)
{
    for (auto& s : smoothers)
        s.setCurrentAndTargetValue (T (0));
}

template <typename T>
void QmMod_MacroEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    // The single-precision 0.01 widened: 440 samples at 44100 Hz.
    glideSteps = juce::jmax (0, (int) std::floor (static_cast<double> (0.01f) * newSpec.sampleRate));

    for (auto& s : smoothers)
        s.reset (glideSteps);
}

template <typename T>
void QmMod_MacroEngine<T>::updateParamState() noexcept
{
    for (int k = 0; k < numKnobs; ++k)
    {
        auto& s = smoothers[(size_t) k];
        const T value = data.getValue (k);

        // The framework compares targets exactly; a value that differs only by rounding
        // must not restart a glide from where it stands.
        if (! nearlyEqual (value, s.getTargetValue()))
            s.setTargetValue (value);
    }
}

template <typename T>
bool QmMod_MacroEngine<T>::isGliding (int knob) const noexcept
{
    // The range test comes first so that an index that is no knob's reads as not gliding instead
    // of reaching past the array.
    return juce::isPositiveAndBelow (knob, numKnobs) && smoothers[(size_t) knob].isSmoothing();
}

template <typename T>
bool QmMod_MacroEngine<T>::skipBlock (juce::dsp::AudioBlock<T>&, T, bool, int, bool, int)
{
    for (int k = 0; k < numKnobs; ++k)
    {
        const auto& s = smoothers[(size_t) k];

        // The same comparison as in updateParamState, so a block in which a glide would start is
        // rendered, and a difference of mere rounding does not prevent the skip.
        if (s.isSmoothing() || ! nearlyEqual (data.getValue (k), s.getTargetValue()))
            return false;
    }

    return true;
}

template <typename T>
void QmMod_MacroEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T, bool, int, bool, int)
{
    const int n = (int) block.getNumSamples();
    const int numChannels = juce::jmin (numMacros, (int) block.getNumChannels());

    // Targets are taken before any sample is written, so a knob change starts its glide in this
    // block.
    updateParamState();

    for (int ch = 0; ch < numChannels; ++ch)
    {
        T* out = block.getChannelPointer ((size_t) ch);

        if (ch < numKnobs)
        {
            auto& s = smoothers[(size_t) ch];

            if (! s.isSmoothing())
            {
                juce::FloatVectorOperations::fill (out, s.getCurrentValue(), n);
                continue;
            }

            // A glide may end inside the block: with 440 steps and 512 samples, the last 72
            // samples repeat the target.
            for (int i = 0; i < n; ++i)
                out[i] = s.getNextValue();
        }
        else
        {
            juce::FloatVectorOperations::fill (out, data.getValue (ch), n);
        }
    }
}
