#pragma once

// The definitions of QmMod_ProbLfoEngine, for the files that instantiate it.
#include "modulation/QmMod_ProbLfoEngine.h"

#include <cmath>
#include <utility>


template <typename T>
QmMod_ProbLfoEngine<T>::QmMod_ProbLfoEngine (ProbLfoData<T>& probData, int newUnitIndex)
    : QmMod2_EngineBase<T> (newUnitIndex), data (probData)
{
    weightInt.fill (50);
    initialize();
}

template <typename T>
void QmMod_ProbLfoEngine<T>::initialize()
{
    saturator = &juce::dsp::FastMathApproximations::tanh<T>;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->capacity = (int) newSpec.maximumBlockSize;
    phaseBuffer.setSize (1, juce::jmax (1, this->capacity));
    phaseBuffer.clear();
    phasor.prepare (newSpec);
    waveIndex = -1;
    this->random.setSeedRandomly();
    reset();
}

template <typename T>
void QmMod_ProbLfoEngine<T>::reset()
{
    phasor.reset();
    prevPhase = T (1);
    waveIndex = -1;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::setBpm (T newBpm)
{
    phasor.setBpm (newBpm);
    tempoChanged = true;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::syncToHost (T hostPosition)
{
    phasor.syncToHost (hostPosition);
}

template <typename T>
void QmMod_ProbLfoEngine<T>::updatePhasorRate() noexcept
{
    const bool synced = data.rateSync.load();
    const T rate = data.rate.load();
    phasor.setSyncedState (synced ? T (1) : T (0));

    // Synced: exactly the note value's rate, so the phase the host sync sets each block
    // is the one the grid asks for.
    phasor.setFrequency (synced ? std::abs (this->getSyncedLfoRate (rate, phasor.getBpm()))
                                : this->getFreeLfoRate (rate));
}

template <typename T>
T QmMod_ProbLfoEngine<T>::randomRateHz (T h) const noexcept
{
    if (data.rateSync.load())
        return std::abs (this->getSyncedLfoRate (juce::jlimit (T (0), T (1), h), phasor.getBpm()));

    if (h < T (0))
        return T (0.01);

    if (h > T (1))
        return T (20);

    return T (0.01) + T (19.99) * h;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::probRate() noexcept
{
    if (! data.rateRangeOn.load())
    {
        updatePhasorRate();
        return;
    }

    const T lo = data.rateRangeMin.load();
    const T hi = data.rateRangeMax.load();
    phasor.setSyncedState (data.rateSync.load() ? T (1) : T (0));
    cycleRateControl = lo + (hi - lo) * static_cast<T> (this->random.nextFloat());
    phasor.setFrequency (randomRateHz (cycleRateControl));
}

template <typename T>
T QmMod_ProbLfoEngine<T>::probPhase() noexcept
{
    if (! data.phaseRangeOn.load())
        return data.phase.load();

    const T lo = data.phaseRangeMin.load();
    const T hi = data.phaseRangeMax.load();
    return juce::jlimit (T (0), T (1), lo + (hi - lo) * static_cast<T> (this->random.nextFloat()));
}

template <typename T>
void QmMod_ProbLfoEngine<T>::updateWeightTable() noexcept
{
    if (! data.weightsChanged.exchange (false))
        return;

    for (int i = 0; i < numWaves; ++i)
        weightInt[(size_t) i] = juce::jmax (0, static_cast<int> (data.waveWeight[(size_t) i].load() * T (100)));
}

template <typename T>
int QmMod_ProbLfoEngine<T>::probWaveform() noexcept
{
    updateWeightTable();

    int total = 0;

    for (auto w : weightInt)
        total += w;

    if (total <= 0)
        return this->random.nextInt (numWaves);

    const int r = this->random.nextInt (total);
    int upper = 0;

    for (int i = 0; i < numWaves; ++i)
    {
        upper += weightInt[(size_t) i];

        if (r < upper)
            return i;
    }

    return numWaves - 1;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::probProcessMain() noexcept
{
    this->random.setSeedRandomly();
    waveIndex = probWaveform();
    cycleLevel = static_cast<T> (this->random.nextFloat());
    probRate();
    phasor.setPhaseOffset (probPhase());
}

template <typename T>
T QmMod_ProbLfoEngine<T>::waveValue (int wave, T phase) const noexcept
{
    return wave == randomLevelWave ? cycleLevel : waveTables[(size_t) wave].processSampleUnchecked (phase);
}

template <typename T>
void QmMod_ProbLfoEngine<T>::beginBlock (T hostPosition, bool sync) noexcept
{
    if (data.rateRangeChanged.exchange (false))
        probRate();

    if (data.phaseRangeChanged.exchange (false))
        phasor.setPhaseOffset (probPhase());

    if (data.rateChanged.exchange (false))
        updatePhasorRate();

    // A synced rate belongs to the tempo: after a tempo change the cycle keeps its note
    // value (its drawn one, with the rate range on) at the new tempo.
    if (std::exchange (tempoChanged, false) && data.rateSync.load())
    {
        if (data.rateRangeOn.load())
            phasor.setFrequency (randomRateHz (cycleRateControl));
        else
            updatePhasorRate();
    }

    // Rates first, so that the host sync derives the phase from the rate this block runs at.
    if (sync)
        syncToHost (hostPosition);

    if (! data.phaseRangeOn.load())
        phasor.setPhaseOffset (data.phase.load());
}

template <typename T>
bool QmMod_ProbLfoEngine<T>::skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return true;

    if (data.levelViewers.load() > 0)
        return false;

    beginBlock (hostPosition, sync);
    phasor.advance (n);

    if (waveIndex < 0)
        probProcessMain();

    // The cycle's wrap is found in single precision in every instance, as processBlock does.
    const auto phaseAfter = static_cast<float> (phasor.getCurPhasePos());

    if (prevPhase > static_cast<T> (phaseAfter))
        probProcessMain();

    prevPhase = static_cast<T> (phaseAfter);

    // The draw the level takes, so that later draws come out as they would have.
    this->random.nextFloat();
    return true;
}

template <typename T>
void QmMod_ProbLfoEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return;

    beginBlock (hostPosition, sync);

    juce::dsp::AudioBlock<T> phaseBlock (phaseBuffer);
    phasor.process (phaseBlock, n);
    const T* P = phaseBuffer.getReadPointer (0);

    if (waveIndex < 0)
        probProcessMain();

    T* out = block.getChannelPointer (0);
    const int wave = juce::jlimit (0, numWaves - 1, waveIndex);

    for (int j = 0; j < n; ++j)
        out[j] = waveValue (wave, P[j]);

    // The cycle's wrap is found in single precision in every instance: phases that agree
    // to float resolution are one cycle.
    const auto phaseAfter = static_cast<float> (phasor.getCurPhasePos());

    if (prevPhase > static_cast<T> (phaseAfter))
    {
        probProcessMain();

        const T inc = phasor.getPhaseIncFactor();
        const T samplesAfterWrap = inc > T (0) ? static_cast<T> (phaseAfter) / inc : T (0);
        const int t = (int) juce::jlimit (T (0), static_cast<T> (n), samplesAfterWrap);

        // Back from the wrap to the last sample of the old cycle (the first whose phase is
        // at least 0.1); the new cycle is rendered from there.
        int k = juce::jlimit (0, n - 1, n - t);

        while (k >= 0 && P[k] < static_cast<T> (0.1f))
            --k;

        k = juce::jmax (0, k);

        // The new cycle's phases, from the wrap on, in single precision.
        const int newWave = juce::jlimit (0, numWaves - 1, waveIndex);
        const auto step = static_cast<float> (inc);
        const auto offset = static_cast<float> (phasor.getPhaseOffset());

        for (int m = 0; k + m < n; ++m)
        {
            float x = static_cast<float> (m) * step + offset;
            x = juce::jlimit (0.0f, 1.0f, x - std::floor (x));
            out[k + m] = waveValue (newWave, static_cast<T> (x));
        }
    }

    prevPhase = static_cast<T> (phaseAfter);

    using FVO = juce::FloatVectorOperations;

    if (data.phaseInvert.load())
    {
        FVO::negate (out, out, n);
        FVO::add (out, T (1), n);
    }

    if (data.saturate.load())
        FVO::multiply (out, out, n);

    if (data.square.load())
        for (int j = 0; j < n; ++j)
            out[j] = saturator (T (2) * out[j]);

    const T peak = FVO::findMaximum (out, n);
    data.outputLevel.store (peak + static_cast<T> (0.000001f * this->random.nextFloat()), std::memory_order_relaxed);
}
