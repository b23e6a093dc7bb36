/*
 * Plays a pattern of steps locked to the host: beginBlock sets the master clock and settings,
 * followMaster turns the master phase into the current step and its start sample, and processBlock
 * restarts the step clock there and scales the step's wave by its level. skipBlock makes the same
 * decisions without writing output, reading only a few master phases where it can and otherwise
 * rendering them through renderMaster. stepPos, curStep, cycleCount and prevMasterPhase carry from
 * block to block, so both paths must update them alike. prepare sizes the buffers and comes before
 * any block.
 */
#pragma once

// The definitions of QmMod_StepLfoEngine, for the files that instantiate it.
#include "modulation/QmMod_StepLfoEngine.h"

#include "modulation/ModRateTables.h"

#include <cmath>


template <typename T>
QmMod_StepLfoEngine<T>::QmMod_StepLfoEngine (StepLfoData<T>& stepData, int newUnitIndex)
    : QmMod2_EngineBase<T> (newUnitIndex), data (stepData)
{
    // A depth of 0.5 means straight time: the block code bypasses the swinger at exactly this
    // value.
    swinger.setSwingDepth (0.5);
    initialize();
    updateMasterPhaseInc();
}

template <typename T>
void QmMod_StepLfoEngine<T>::initialize()
{
    for (size_t i = 0; i < stepOrder.size(); ++i)
        stepOrder[i] = (int) i % numSteps;
}

template <typename T>
void QmMod_StepLfoEngine<T>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->capacity = (int) newSpec.maximumBlockSize;

    const int size = juce::jmax (1, this->capacity);
    masterBuffer.setSize (1, size);
    stepBuffer.setSize (1, size);
    masterBuffer.clear();
    stepBuffer.clear();

    masterPhasor.prepare (newSpec);
    stepPhasor.prepare (newSpec);
    // Only the master clock follows the host. The step clock runs free, because its phase counts
    // from the start of the step.
    masterPhasor.setSyncedState (1.0);
    stepPhasor.setSyncedState (0.0);
    updateMasterPhaseInc();
}

template <typename T>
void QmMod_StepLfoEngine<T>::reset()
{
    // These values make the next block start afresh: -1 matches no position from 0 to 15, so a
    // step begins at once unless hold is on, and no phase lies below -1, so no cycle is counted.
    cycleCount = 0;
    stepPos = -1;
    prevMasterPhase = T (-1);
    masterPhasor.reset();
}

template <typename T>
void QmMod_StepLfoEngine<T>::setBpm (T newBpm)
{
    // Both clocks need the tempo before the updates, since the master rate is computed from the
    // master clock's tempo and the step rates from the step clock's.
    masterPhasor.setBpm ((double) newBpm);
    stepPhasor.setBpm ((double) newBpm);
    updateMasterPhaseInc();
    updateStepRateHz();
}

template <typename T>
void QmMod_StepLfoEngine<T>::syncToHost (T hostPosition)
{
    masterPhasor.syncToHost ((double) hostPosition);
}

template <typename T>
void QmMod_StepLfoEngine<T>::updateMasterPhaseInc() noexcept
{
    const int speed = juce::jlimit (0, ModRateTables::numStepLfoRates - 1, data.speedIndex.load());
    double stepHz = ModRateTables::stepLfoRateHz (ModRateTables::stepLfoMasterRates()[(size_t) speed], masterPhasor.getBpm());
    double cycleHz;

    // A rate that is not finite would spoil the phase for good, so the clocks nearly stand still
    // instead. The fallback pair keeps the ratio of 16 steps to a cycle; normally 8 steps a second
    // give a cycle rate of 0.5 Hz.
    if (! std::isfinite (stepHz))
    {
        stepHz = 1.0e-7;
        cycleHz = 6.25e-9;
    }
    else
    {
        cycleHz = std::abs (stepHz) * 0.0625;
    }

    // Provisional: each block that runs sets the step clock again from getCurStepRateHz.
    stepPhasor.setFrequency (std::abs (stepHz));
    masterPhasor.setFrequency (cycleHz);
    masterStepHz = static_cast<T> (std::abs (stepHz));
}

template <typename T>
void QmMod_StepLfoEngine<T>::updateStepRateHz() noexcept
{
    for (int i = 0; i < numSteps; ++i)
    {
        // Index 0 means the step has no rate of its own. It is stored as 0 Hz, which
        // getCurStepRateHz replaces with the master step rate, so real rates start at index 1 and
        // are read from the table at k - 1.
        const int k = juce::jlimit (0, ModRateTables::numStepLfoRates, data.stepRateIndex[(size_t) i].load());
        float hz = 0.0f;

        if (k > 0)
        {
            hz = (float) ModRateTables::stepLfoRateHz (ModRateTables::stepLfoStepRates()[(size_t) k - 1], stepPhasor.getBpm());

            if (! std::isfinite (hz))
                hz = 1.0f;
        }

        data.stepRateHz[(size_t) i].store (static_cast<T> (hz), std::memory_order_relaxed);
    }
}

template <typename T>
T QmMod_StepLfoEngine<T>::getCurStepRateHz (int mode, int step) const noexcept
{
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);
    const auto factor = static_cast<T> (static_cast<float> (data.stepRateFactor[s].load()));
    // Any mode other than 1 uses the stored rate. In mode 1, a factor of 2 at 8 steps a second
    // gives 16 Hz, and a factor of 0 falls back to 8 Hz.
    const float hz = mode == 1 ? static_cast<float> (factor * masterStepHz)
                               : static_cast<float> (data.stepRateHz[s].load());

    return static_cast<T> (hz == 0.0f ? static_cast<float> (masterStepHz) : hz);
}

template <typename T>
int QmMod_StepLfoEngine<T>::positionOf (double phase) noexcept
{
    // The negated test also sends NaN to 0, before it could reach the cast to int.
    if (! (phase > 0.0))
        return 0;

    // The scale lies just below 16, so phase 1 gives 15 and not 16. It also puts an exact boundary
    // in the earlier step: 0.5 gives 7, 0.51 gives 8.
    return juce::jlimit (0, numSteps - 1, (int) (positionScale * phase));
}

template <typename T>
typename QmMod_StepLfoEngine<T>::StepSettings QmMod_StepLfoEngine<T>::readStep (int step) const noexcept
{
    // Copies the settings once, so a change made while the block renders shows only at the next
    // read.
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);
    StepSettings settings;
    settings.wave = juce::jlimit (0, numWaves - 1, data.stepWave[s].load());
    settings.level = static_cast<float> (data.stepLevel[s].load());
    settings.on = data.stepOn[s].load() > T (0.5);
    return settings;
}

template <typename T>
int QmMod_StepLfoEngine<T>::orderedStep (long long windowPosition, int start, int length) const noexcept
{
    // The length must be at least 1, as beginBlock ensures. With start 14 and length 6, position
    // 20 leaves 2, and entry 16 of the table is step 0. The highest index is 15 + 15 = 30, well
    // inside the 64 entries.
    const auto p = (int) (windowPosition % (long long) length);
    return stepOrder[(size_t) (start + juce::jmax (0, p))];
}

template <typename T>
typename QmMod_StepLfoEngine<T>::BlockSettings QmMod_StepLfoEngine<T>::beginBlock (T hostPosition) noexcept
{
    syncToHost (hostPosition);

    if (data.speedChanged.exchange (false))
        updateMasterPhaseInc();

    if (data.stepRateChanged.exchange (false))
        updateStepRateHz();

    BlockSettings settings;
    settings.mode = data.stepRateMode.load();
    settings.start = juce::jlimit (0, numSteps - 1, data.startStep.load());
    // The stored size is the length minus one: 0 is a window of one step, 15 all sixteen.
    settings.length = juce::jlimit (0, numSteps - 1, data.windowSize.load()) + 1;
    settings.swing = (double) data.swing.load();

    swinger.setSwingDepth (settings.swing);
    swinger.updateSwingTable();
    return settings;
}

template <typename T>
template <typename MasterAt>
int QmMod_StepLfoEngine<T>::followMaster (const BlockSettings& settings, int n, int restartSample, bool hold,
                                          MasterAt masterAt, bool bisect) noexcept
{
    // The phase at the end of the block, so the master clock must have moved on before this call.
    // A fall against the last block's phase counts as a new cycle.
    const auto masterAfter = static_cast<T> (masterPhasor.getCurPhasePos());

    if (prevMasterPhase > masterAfter)
        ++cycleCount;

    prevMasterPhase = masterAfter;
    int stepStart = -1;

    if (restartSample != -1)
    {
        // The host loop wraps in this block: re-anchor on the position just ahead.
        float p = static_cast<float> (masterAfter) + 0.015f;
        p -= std::floor (p);
        // In single precision the scale rounds to 16. A phase of 0.99 becomes 0.005 after the
        // shift, so x is 0.08, the nearest position is 0, and the step starts 10 samples before
        // restartSample.
        const float x = (float) positionScale * p;
        stepPos = (int) std::floor (x + 0.5f);
        curStep = orderedStep (stepPos, settings.start, settings.length);
        // The window begins anew with the loop, which is why the step above is taken without a
        // cycle term.
        cycleCount = 0;

        const float u = x - std::floor (x);

        // Restarts the step clock only near a step boundary; further inside a step it runs on.
        if (u > 0.9f || u < 0.3f)
            stepStart = juce::jlimit (0, n - 1, restartSample - 10);
    }
    else if (! hold)
    {
        // The last sample alone decides whether the step changes. Under hold stepPos stays as it
        // was, so a move made meanwhile is noticed in the first block without hold.
        const int q = positionOf (masterAt (n - 1));

        if (q != stepPos)
        {
            int i = 0;

            if (! bisect)
            {
                // Ends inside the block, because the last sample is already known to be off
                // stepPos.
                while (i < n && positionOf (masterAt (i)) == stepPos)
                    ++i;
            }
            else if (positionOf (masterAt (0)) == stepPos)
            {
                // Positions never fall here: the first one past stepPos ends a run from 0.
                int low = 0, high = n - 1;

                // Throughout, low is still on stepPos and high is past it, so high ends as the
                // first changed sample. A block of 512 takes about nine reads.
                while (high - low > 1)
                {
                    const int mid = low + (high - low) / 2;
                    (positionOf (masterAt (mid)) == stepPos ? low : high) = mid;
                }

                i = high;
            }

            stepPos = q;
            // A change at sample 100 starts the step at 70; one at sample 20 starts it at 0, as
            // the lead cannot reach into the previous block.
            stepStart = juce::jmax (0, i - lookAheadSamples);
            // Counting whole cycles lets a window that does not divide 16 run on across them: with
            // length 6, position 0 of the second cycle is 16, which leaves 4.
            curStep = orderedStep (16LL * cycleCount + stepPos, settings.start, settings.length);
        }
    }

    return stepStart;
}

template <typename T>
int QmMod_StepLfoEngine<T>::renderMaster (const BlockSettings& settings, int n, int restartSample, bool hold) noexcept
{
    juce::dsp::AudioBlock<double> masterBlock (masterBuffer);
    masterPhasor.process (masterBlock, n);

    if (settings.swing != 0.5)
        swinger.processBlock (masterBlock, n);

    const double* M = masterBuffer.getReadPointer (0);
    // Searched sample by sample, since these phases may wrap or fall within the block.
    return followMaster (settings, n, restartSample, hold, [M] (int i) { return M[i]; }, false);
}

template <typename T>
void QmMod_StepLfoEngine<T>::processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                                           int restartSample, bool hold, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    if (n == 0)
        return;

    T* out = block.getChannelPointer (0);

    if (! sync)
    {
        // Nothing runs without the host's position; the channel must not keep old values.
        juce::FloatVectorOperations::clear (out, n);
        return;
    }

    // Not reached without the host's position, so pending change flags wait for the next synced
    // block.
    const auto settings = beginBlock (hostPosition);
    // Read before renderMaster moves curStep: the old step's wave, level and switch hold until
    // stepStart.
    StepSettings current = readStep (juce::jmax (0, curStep));

    const int stepStart = renderMaster (settings, n, restartSample, hold);

    juce::dsp::AudioBlock<double> stepBlock (stepBuffer);
    stepPhasor.setFrequency ((double) getCurStepRateHz (settings.mode, curStep));
    stepPhasor.process (stepBlock, n);

    const double* S = stepBuffer.getReadPointer (0);

    for (int j = 0, k = 0; j < n; ++j, ++k)
    {
        if (j == stepStart)
        {
            current = readStep (curStep);
            stepPhasor.setFrequency ((double) getCurStepRateHz (settings.mode, curStep));
            stepPhasor.setPos (0.0);
            // Writes the new phases from the front of the buffer, hence k = 0: with a start at 70,
            // out[70] reads S[0]. The entries overwritten there have already been used.
            stepPhasor.process (stepBlock, n - j);
            k = 0;
        }

        if (! current.on)
            out[j] = T (0);
        else if (current.wave == constantWave)
            out[j] = static_cast<T> (current.level);
        else
            out[j] = waveTables[(size_t) current.wave].processSampleUnchecked (static_cast<T> (S[k])) * static_cast<T> (current.level);
    }

    data.curStep.store (curStep, std::memory_order_relaxed);
}

template <typename T>
bool QmMod_StepLfoEngine<T>::skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                                        int restartSample, bool hold, int numSamples)
{
    const int n = this->renderLength (block, numSamples);

    // Without the host's position processBlock only clears the block.
    if (n == 0 || ! sync)
        return true;

    const auto settings = beginBlock (hostPosition);
    const bool swung = settings.swing != 0.5;

    // The master phases can be read one by one while they rise through the whole block:
    // no ramp, no offset, no wrap (a quarter cycle at most keeps a wrap visible as a fall),
    // and a swing table that never falls.
    const bool readOneByOne = masterPhasor.getRampSamplesLeft() == 0 && masterPhasor.getPhaseOffset() == 0.0
                              && masterPhasor.getPhaseIncFactor() * n < 0.25
                              && masterPhasor.valueAt (n - 1) >= masterPhasor.valueAt (0)
                              && (! swung || swinger.readsNonDecreasing());
    int stepStart = -1;

    if (readOneByOne)
    {
        // The phases of this block, from where the phasor stands before it moves on.
        const double p0 = masterPhasor.getCurPhasePos();
        const double inc = masterPhasor.getPhaseIncFactor();
        // followMaster reads the phase at the end of the block, so the clock moves first; p0 and
        // inc were saved above because the lambda needs the start.
        masterPhasor.advance (n);

        const auto& warp = swinger;
        stepStart = followMaster (settings, n, restartSample, hold, [p0, inc, &warp, swung] (int i)
        {
            const double p = qm::qmdsp::QmPhasor<double>::accumulate (p0, inc, i);
            return swung ? warp.processSample (p) : p;
        }, true);
    }
    else
    {
        stepStart = renderMaster (settings, n, restartSample, hold);
    }

    stepPhasor.setFrequency ((double) getCurStepRateHz (settings.mode, curStep));
    stepPhasor.advance (n);

    // The same order of rate, restart and advance as in processBlock leaves the step clock at the
    // same point: a start at 70 in a block of 512 moves it 442 samples from phase 0.
    if (stepStart >= 0)
    {
        stepPhasor.setFrequency ((double) getCurStepRateHz (settings.mode, curStep));
        stepPhasor.setPos (0.0);
        stepPhasor.advance (n - stepStart);
    }

    data.curStep.store (curStep, std::memory_order_relaxed);
    return true;
}
