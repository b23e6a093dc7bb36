/*
 * Runs a phase round the envelope table and writes the interpolated values. Both block calls start
 * with beginBlock, which takes a waiting table, the speed and the host position in that order.
 * processBlock then renders the phase ramp and looks it up, while skipBlock only advances the
 * phase. Both finish with publishPosition, so the editor's position keeps moving either way.
 */
#pragma once

// The definitions of QmMod_MpeEngine, for the files that instantiate it.
#include "modulation/QmMod_MpeEngine.h"

#include "modulation/ModRateTables.h"

#include <cmath>

template <typename T>
QmMod_MpeEngine<T>::QmMod_MpeEngine (MpeData<T>& mpeData, int newUnitIndex)
    : QmMod2_EngineBase<T> (newUnitIndex), data (mpeData)
{
    initialize();
}

template <typename T>
void QmMod_MpeEngine<T>::initialize()
{
    envLookup.initialise (tableSize);
    envCopy.fill (T (0));
    updateLoopSpd();
}

template <typename T>
void QmMod_MpeEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->capacity = (int) newSpec.maximumBlockSize;
    phasor.prepare (newSpec);
    phasor.setPos (T (0));
    // One sample is allocated even for a maximum block size of 0; capacity stays 0 then, so
    // renderLength lets nothing be rendered.
    phaseBuffer.setSize (2, juce::jmax (1, this->capacity));
    phaseBuffer.clear();
    updateLoopSpd();
}

template <typename T>
void QmMod_MpeEngine<T>::reset()
{
    phasor.setPos (T (0));
}

template <typename T>
void QmMod_MpeEngine<T>::setBpm (T newBpm)
{
    // The tempo is kept in the phasor, where updateLoopSpd reads it, and not in the base's bpm.
    phasor.setBpm (std::isfinite (newBpm) && newBpm > T (0) ? newBpm : T (120));

    // A free speed does not depend on the tempo, so only a synced one is worked out again.
    if (phasor.getSyncedState())
        updateLoopSpd();
}

template <typename T>
void QmMod_MpeEngine<T>::syncToHost (T hostPosition)
{
    if (phasor.getSyncedState())
        phasor.syncToHost (hostPosition);
}

template <typename T>
void QmMod_MpeEngine<T>::updateParams() noexcept
{
    if (data.syncOn.load())
    {
        phasor.setSyncedState (T (1));
        syncNorm = data.syncRate.load() / T (27);
    }
    else
    {
        phasor.setSyncedState (T (0));
        freeRateNow = data.freeRate.load();
    }

    // Must follow the synced state set above, because updateLoopSpd chooses between the synced and
    // the free law by it.
    updateLoopSpd();
}

template <typename T>
void QmMod_MpeEngine<T>::updateLoopSpd() noexcept
{
    // The synced control runs backwards: a syncRate of 0 gives control 1, a syncRate of 27 gives
    // control 0.
    const T hz = phasor.getSyncedState()
                   ? std::abs (this->getSyncedLfoRate (T (1) - syncNorm, phasor.getBpm()))
                   : ModRateTables::freeEnvelopeHz (freeRateNow);

    phasor.setFrequencyWithoutSmooth (hz);
}

template <typename T>
void QmMod_MpeEngine<T>::updateEnvTable() noexcept
{
    // Without a new table the previous one keeps looping, and the phase is untouched by a change
    // of table.
    if (data.takeEnvTable (envCopy))
        envLookup.setTableFromArray (envCopy.data(), tableSize);
}

template <typename T>
void QmMod_MpeEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return;

    beginBlock (hostPosition, sync);

    juce::dsp::AudioBlock<T> phaseBlock (phaseBuffer);
    phasor.process (phaseBlock, n);

    const T* P = phaseBuffer.getReadPointer (0);
    T* out = block.getChannelPointer (0);

    for (int j = 0; j < n; ++j)
        out[j] = envLookup.get (P[j]);

    publishPosition (n);
}

template <typename T>
bool QmMod_MpeEngine<T>::skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    // An empty block counts as skipped, since processBlock would do nothing with it either.
    if (n == 0)
        return true;

    beginBlock (hostPosition, sync);
    phasor.advance (n);
    publishPosition (n);
    return true;
}

template <typename T>
void QmMod_MpeEngine<T>::beginBlock (T hostPosition, bool sync) noexcept
{
    updateEnvTable();
    // Comes before the host sync because syncToHost acts only when the synced state set here is
    // on.
    updateParams();

    if (sync)
        syncToHost (hostPosition);
}

template <typename T>
void QmMod_MpeEngine<T>::publishPosition (int n) noexcept
{
    // With blocks of 512 the first call publishes and sets 1000, the next leaves 488, and the
    // third reaches -24 and publishes again. The overshoot is dropped, not carried over.
    positionCountdown -= n;

    if (positionCountdown <= 0)
    {
        // The random part stays below 0.00001, so the stored position can lie slightly ahead of
        // the phase.
        data.position.store (phasor.getCurPhasePos() + T (0.00001) * static_cast<T> (this->random.nextFloat()),
                             std::memory_order_relaxed);
        positionCountdown = positionInterval;
    }
}
