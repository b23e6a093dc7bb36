#pragma once

// The definitions of QmMod_LfoEngine, for the files that instantiate it.
#include "modulation/QmMod_LfoEngine.h"

#include "modulation/ModRateTables.h"

#include <cmath>


template <typename T>
QmMod_LfoEngine<T>::QmMod_LfoEngine (LfoData<T>& lfoData, int newUnitIndex)
    : QmMod2_EngineBase<T> (newUnitIndex), data (lfoData)
{
    initialize();
}

template <typename T>
void QmMod_LfoEngine<T>::initialize()
{
    saturator = &juce::dsp::FastMathApproximations::tanh<T>;
}

template <typename T>
void QmMod_LfoEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->capacity = (int) newSpec.maximumBlockSize;

    const int size = juce::jmax (1, this->capacity);
    phaseBuffer.setSize (2, size);
    jitterBuffer.setSize (1, size);
    phaseBuffer.clear();

    randomSignal.prepare (newSpec);
    phasor.prepare (newSpec);
    slide.prepare (newSpec);
    updatePhasorRate();
    reset();
}

template <typename T>
void QmMod_LfoEngine<T>::reset()
{
    phasor.reset();
    jitterBuffer.clear();
}

template <typename T>
void QmMod_LfoEngine<T>::setBpm (T newBpm)
{
    phasor.setBpm (newBpm);
}

template <typename T>
void QmMod_LfoEngine<T>::syncToHost (T hostPosition)
{
    phasor.syncToHost (hostPosition);
}

template <typename T>
void QmMod_LfoEngine<T>::updatePhasorRate() noexcept
{
    const bool synced = data.sync.load();
    phasor.setSyncedState (synced ? T (1) : T (0));

    // A synced LFO runs at exactly the note value's rate: any factor on it would make the
    // phase drift away from the host grid, the further the later in the song.
    // The free law stays in single precision in every instance.
    const T rate = data.rate.load();
    const T f = synced ? std::abs (this->getSyncedLfoRate (rate, phasor.getBpm()))
                       : static_cast<T> (ModRateTables::freeLfoRateHz (static_cast<float> (rate)));

    phasor.setFrequencyWithoutSmooth (f);
}

template <typename T>
void QmMod_LfoEngine<T>::beginBlock (T hostPosition, bool sync) noexcept
{
    // The rate is taken before the host sync, so the sync aligns the phase with the rate
    // and tempo this block runs at.
    data.rateChanged.exchange (false);
    updatePhasorRate();

    if (data.sync.load() && sync)
        syncToHost (hostPosition);

    phasor.setPhaseOffset (data.phase.load());
}

template <typename T>
bool QmMod_LfoEngine<T>::skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return true;

    // Jitter and smoothing carry their state from sample to sample.
    if (static_cast<float> (data.jitter.load()) > 0.0f || static_cast<float> (data.smooth.load()) > 0.0f)
        return false;

    beginBlock (hostPosition, sync);
    phasor.advance (n);
    data.displayPhase.store (phasor.getCurPhasePos(), std::memory_order_relaxed);
    return true;
}

template <typename T>
void QmMod_LfoEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return;

    beginBlock (hostPosition, sync);

    juce::dsp::AudioBlock<T> phaseBlock (phaseBuffer);
    phasor.process (phaseBlock, n);

    const T* p = phaseBuffer.getReadPointer (0);
    T* out = block.getChannelPointer (0);
    using FVO = juce::FloatVectorOperations;

    const int wave = juce::jlimit (0, numWaves - 1, data.wave.load());

    if (wave == squareWave)
    {
        for (int i = 0; i < n; ++i)
            out[i] = p[i] >= T (0.5) ? T (1) : T (0);
    }
    else
    {
        const auto& table = waveTables[(size_t) wave];

        for (int i = 0; i < n; ++i)
            out[i] = table.processSampleUnchecked (p[i]);
    }

    if (data.invert.load())
    {
        FVO::negate (out, out, n);
        FVO::add (out, T (1), n);
    }

    if (data.square.load())
        FVO::multiply (out, out, n);

    if (data.saturate.load())
        for (int i = 0; i < n; ++i)
            out[i] = saturator (T (2) * out[i]);

    // The shaping amounts are taken in single precision in every instance, so an amount
    // that only differs from 0 or 1 beyond float resolution changes nothing.
    if (const auto jitter = static_cast<float> (data.jitter.load()); jitter > 0.0f)
    {
        T* acc = jitterBuffer.getWritePointer (0);
        randomSignal.setNoiseLev (static_cast<T> (jitter));
        randomSignal.process (acc, n);
        FVO::add (out, acc, n);
    }

    if (const auto smooth = static_cast<float> (data.smooth.load()); smooth > 0.0f)
    {
        const auto time = static_cast<T> (smooth * smooth * smooth * 0.597f + 0.003f);
        slide.setSlideUp (time);
        slide.setSlideDown (time);
        auto outBlock = block.getSingleChannelBlock (0).getSubBlock (0, (size_t) n);
        slide.processBlock (outBlock, n);
    }

    if (const auto width = static_cast<float> (data.width.load()); width != 1.0f)
    {
        FVO::multiply (out, static_cast<T> (width), n);
        FVO::add (out, static_cast<T> ((1.0f - width) * 0.5f), n);
    }

    if (const auto offset = static_cast<float> (data.offset.load()); offset != 0.0f)
        FVO::add (out, static_cast<T> (offset), n);

    FVO::clip (out, out, T (0), T (1), n);

    data.displayPhase.store (phasor.getCurPhasePos(), std::memory_order_relaxed);
}
