/*
 * Gives the modulation engines their common defaults: a tempo check, a rendering call that writes
 * nothing, rate lookups passed on to ModRateTables, wave table sampling and the block length
 * limit. The LFO and envelope engines ask renderLength first and do nothing when it returns 0.
 */
#pragma once

// The definitions of QmMod2_EngineBase, for the files that instantiate it.
#include "modulation/QmMod2_EngineBase.h"

#include "modulation/ModRateTables.h"

#include <cmath>

template <typename T>
QmMod2_EngineBase<T>::QmMod2_EngineBase (int newUnitIndex)
    : unitIndex (newUnitIndex)
{
}

template <typename T>
void QmMod2_EngineBase<T>::setBpm (T newBpm)
{
    // Infinity would pass the comparison alone, hence the finite test; a refused tempo leaves the
    // last accepted one in place.
    if (std::isfinite (newBpm) && newBpm > T (0))
        bpm = newBpm;
}

template <typename T>
void QmMod2_EngineBase<T>::processBlock (juce::dsp::AudioBlock<T>&, T, bool, int, bool, int)
{
}

template <typename T>
T QmMod2_EngineBase<T>::getSyncedLfoRate (T value, T tempo) const
{
    return ModRateTables::syncedRateHz (value, tempo);
}

template <typename T>
T QmMod2_EngineBase<T>::getFreeLfoRate (T value) noexcept
{
    return ModRateTables::freeLfoRateHz (value);
}

template <typename T>
void QmMod2_EngineBase<T>::buildWaveTable (juce::dsp::LookupTableTransform<T>& table, int functionNumber)
{
    const auto f = qmWavetableHandler().getWavetableFunc (functionNumber);
    table.initialise ([&f] (T x) { return static_cast<T> (f (static_cast<float> (x))); }, T (0), T (1), (size_t) waveTableSize);
}

template <typename T>
int QmMod2_EngineBase<T>::renderLength (const juce::dsp::AudioBlock<T>& block, int numSamples) const noexcept
{
    if (block.getNumChannels() == 0)
        return 0;

    // With a capacity of 512, a block of 256 and 300 samples asked for, the result is 256; a
    // negative request gives 0.
    return juce::jlimit (0, juce::jmin (capacity, (int) block.getNumSamples()), numSamples);
}
