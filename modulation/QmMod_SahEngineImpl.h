/*
 * Renders a stepped signal: processBlock writes the held value over the block and, when the sample
 * clock has wrapped, replaces it from one sample on with a fresh value of the source wave or
 * noise. beginBlock applies pending rate, tempo and host position changes before either clock
 * runs. skipBlock moves the same state without writing the block. Clocks, heldValue, lastDstPhase
 * and displayPosition carry over between blocks, so both paths have to leave them alike. prepare
 * sizes the phase and source buffers and has to run before the first processBlock.
 */
#pragma once

// The definitions of QmMod_SahEngine, for the files that instantiate it.
#include "modulation/QmMod_SahEngine.h"

#include "modulation/ModRateTables.h"

#include <cmath>
#include <utility>


template <typename T>
QmMod_SahEngine<T>::QmMod_SahEngine (SahData<T>& sahData, int newUnitIndex)
    : QmMod2_EngineBase<T> (newUnitIndex), data (sahData)
{
    initialize();
}

template <typename T>
void QmMod_SahEngine<T>::initialize()
{
    // The wave tables are shared by every instance (sharedWaveTables): nothing to build.
}

template <typename T>
void QmMod_SahEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->capacity = (int) newSpec.maximumBlockSize;

    const int size = juce::jmax (1, this->capacity);
    sourcePhaseBuffer.setSize (1, size);
    sourceBuffer.setSize (1, size);
    samplePhaseBuffer.setSize (1, size);
    sourcePhaseBuffer.clear();
    sourceBuffer.clear();
    samplePhaseBuffer.clear();

    sourceClock.prepare (newSpec);
    sampleClock.prepare (newSpec);
    slide.prepare (newSpec);
    reset();
}

// Only the clocks go back. The held value, the last sample phase and the display position stay, so
// the old level goes on until the next value is taken.
template <typename T>
void QmMod_SahEngine<T>::reset()
{
    sourceClock.reset();
    sampleClock.reset();
}

template <typename T>
void QmMod_SahEngine<T>::setBpm (T newBpm)
{
    sourceClock.setBpm (newBpm);
    sampleClock.setBpm (newBpm);
    // A plain bool, unlike the flags in data, so setBpm belongs on the thread that runs the
    // blocks.
    tempoChanged = true;
}

template <typename T>
void QmMod_SahEngine<T>::syncToHost (T hostPosition)
{
    sourceClock.syncToHost (hostPosition);
    sampleClock.syncToHost (hostPosition);
}

template <typename T>
T QmMod_SahEngine<T>::sourceRateHz() const noexcept
{
    const T rate = data.sourceRate.load();

    // Synced clocks run at exactly the note value's rate, so they stay on the host grid.
    return data.sourceSync.load() ? std::abs (this->getSyncedLfoRate (rate, sourceClock.getBpm()))
                                  : this->getFreeLfoRate (rate);
}

template <typename T>
void QmMod_SahEngine<T>::updateSrcPhasorRate() noexcept
{
    sourceClock.setSyncedState (data.sourceSync.load() ? T (1) : T (0));
    sourceClock.setFrequency (sourceRateHz());
}

// Sets the source clock as well. After a tempo change beginBlock calls this right after
// updateSrcPhasorRate, so the source rate ends up set without a glide.
template <typename T>
void QmMod_SahEngine<T>::updateDstPhasorRate() noexcept
{
    const bool sampleSynced = data.sampleSync.load();
    sourceClock.setSyncedState (data.sourceSync.load() ? T (1) : T (0));
    sampleClock.setSyncedState (sampleSynced ? T (1) : T (0));

    const T rate = data.sampleRate.load();
    const T sampleHz = sampleSynced ? std::abs (this->getSyncedLfoRate (rate, sampleClock.getBpm()))
                                    : ModRateTables::freeSampleClockHz (rate);

    sourceClock.setFrequencyWithoutSmooth (sourceRateHz());
    sampleClock.setFrequencyWithoutSmooth (sampleHz);
}

template <typename T>
void QmMod_SahEngine<T>::beginBlock (T hostPosition, bool sync) noexcept
{
    const bool retime = std::exchange (tempoChanged, false);

    // The exchange stands left of the || so that it runs, and clears the flag, on a retime too.
    // The other way round, the flag would survive and cause a second update in the next block.
    if (data.sourceChanged.exchange (false) || retime)
        updateSrcPhasorRate();

    if (data.destinationChanged.exchange (false) || retime)
        updateDstPhasorRate();

    // Rates first, so that the host sync derives the phases from the rates this block
    // runs at.
    if (sync)
        syncToHost (hostPosition);
}

template <typename T>
int QmMod_SahEngine<T>::newSampleIndex (T dstPhase, int n) const noexcept
{
    // A new sample when the clock's phase, taken in single precision, fell below the
    // last one; its position follows from the single-precision fraction.
    const auto dstPhaseNarrow = static_cast<float> (dstPhase);

    // Only a strict fall counts: an equal phase gives -1, and so does NaN, because the test is
    // negated. A host sync that moves the phase back counts as a wrap too. lastDstPhase starts at
    // 1, so a first block that ends on a lower phase takes a value.
    if (! (lastDstPhase > static_cast<T> (dstPhaseNarrow)))
        return -1;

    // Samples from the wrap to the end of the block.
    const T inc = sampleClock.getPhaseIncFactor();
    const auto fraction = static_cast<T> (dstPhaseNarrow - std::floor (dstPhaseNarrow));
    int s = 0;

    if (inc > T (0))
    {
        // Limited before the cast, since a tiny increment can push k past the range of int. A
        // fraction of 0.25 with an increment of 1/128 gives 32 in a block of 64, but 15 in a block
        // of 16.
        const T k = fraction / inc;
        s = k < T (0) ? 0 : (int) juce::jmin (k, static_cast<T> (n - 1));
    }

    return s;
}

template <typename T>
template <typename ValueAt>
void QmMod_SahEngine<T>::publishDisplays (int n, ValueAt valueAt) noexcept
{
    // Needs n above 0, which both callers check. With n = 100 and a position of 0 the indices are
    // 0 and 56, and the next block starts at 12. The modulo here also fits a position left by a
    // longer block.
    const int i1 = displayPosition % n;
    const int i2 = (i1 + displayStep) % n;
    data.display1.store (valueAt (i1), std::memory_order_relaxed);
    data.display2.store (valueAt (i2), std::memory_order_relaxed);
    // Kept within the block length: the same index sequence as a running count taken
    // modulo the block, without the count ever overflowing.
    displayPosition = (i2 + displayStep) % n;
}

template <typename T>
void QmMod_SahEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return;

    beginBlock (hostPosition, sync);

    const int wave = juce::jlimit (0, noiseWave, data.sourceWave.load());
    T* source = sourceBuffer.getWritePointer (0);

    // With noise the source clock does not run and the source buffer keeps old data, so source[s]
    // may be read only for waves 0 to 3.
    if (wave < noiseWave)
    {
        sourceClock.setPhaseOffset (data.sourcePhase.load());
        juce::dsp::AudioBlock<T> sourcePhases (sourcePhaseBuffer);
        sourceClock.process (sourcePhases, n);

        const T* p = sourcePhaseBuffer.getReadPointer (0);
        const auto& table = waveTables[(size_t) wave];

        for (int i = 0; i < n; ++i)
            source[i] = table.processSampleUnchecked (p[i]);
    }

    juce::dsp::AudioBlock<T> samplePhases (samplePhaseBuffer);
    sampleClock.process (samplePhases, n);
    const T dstPhase = sampleClock.getCurPhasePos();

    T* out = block.getChannelPointer (0);
    // Fills the whole block with the old value first; a new one then overwrites the samples from s
    // on. n - s is at least 1, as s never exceeds n - 1.
    juce::FloatVectorOperations::fill (out, heldValue > T (0) ? heldValue : T (0), n);

    if (const int s = newSampleIndex (dstPhase, n); s >= 0)
    {
        heldValue = wave == noiseWave ? static_cast<T> (noise.nextFloat()) : source[s];
        juce::FloatVectorOperations::fill (out + s, heldValue, n - s);
    }

    lastDstPhase = dstPhase;

    if (const T smooth = data.smooth.load(); smooth > T (0))
    {
        // The curve spends most of the control's travel on short times: 0.5 gives about 0.024 and
        // 1 gives 0.6. Equal times up and down make rising and falling steps glide alike.
        const auto time = static_cast<T> (static_cast<float> (std::pow (smooth, T (4.8)) * T (0.597f) + T (0.003f)));
        slide.setSlideUp (time);
        slide.setSlideDown (time);
        auto outBlock = block.getSingleChannelBlock (0).getSubBlock (0, (size_t) n);
        slide.processBlock (outBlock, n);
    }

    publishDisplays (n, [out] (int i) { return out[i]; });
}

template <typename T>
bool QmMod_SahEngine<T>::skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync, int, bool, int numSamples)
{
    // Both early returns come before the clocks or change flags move, so after a false
    // processBlock can still render this same block in full.
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return true;

    // The smoothing follows the output sample by sample.
    if (data.smooth.load() > T (0))
        return false;

    beginBlock (hostPosition, sync);

    const int wave = juce::jlimit (0, noiseWave, data.sourceWave.load());

    if (wave < noiseWave)
        sourceClock.setPhaseOffset (data.sourcePhase.load());

    sampleClock.advance (n);
    const T dstPhase = sampleClock.getCurPhasePos();
    const T before = heldValue > T (0) ? heldValue : T (0);
    const int s = newSampleIndex (dstPhase, n);

    // One noise draw per new value, as in processBlock, so the random sequence stays the same
    // whichever path runs.
    if (s >= 0)
        heldValue = wave == noiseWave ? static_cast<T> (noise.nextFloat())
                                      : waveTables[(size_t) wave].processSampleUnchecked (sourceClock.valueAt (s));

    // Has to follow the read above: valueAt (s) counts from the position the source clock had at
    // the start of the block.
    if (wave < noiseWave)
        sourceClock.advance (n);

    lastDstPhase = dstPhase;
    const T after = heldValue;
    publishDisplays (n, [s, before, after] (int i) { return s >= 0 && i >= s ? after : before; });
    return true;
}
