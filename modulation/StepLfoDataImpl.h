/*
 * Turns parameter positions into step-LFO settings and brings the playing step back to the editor.
 * createParamMap lays out five single identifiers followed by five families of 16, and
 * setParamValAt reverses that layout by arithmetic, so both must keep the same order. For speed
 * and step rate index, a changed flag is raised after the value is stored.
 */
#pragma once

// The definitions of StepLfoData, for the files that instantiate it.
#include "modulation/StepLfoData.h"

#include "core/dsp/QmSafeNumber.h"


template <typename T>
StepLfoData<T>::StepLfoData()
{
    // Before C++20 a default-constructed std::atomic holds no defined value, so each array element
    // is stored explicitly.
    for (int i = 0; i < numSteps; ++i)
    {
        const auto s = (size_t) i;
        stepWave[s].store (0);
        stepLevel[s].store (T (0));
        stepRateIndex[s].store (0);
        stepRateFactor[s].store (T (1));
        stepOn[s].store (T (1));
        stepRateHz[s].store (T (0));
    }

    curStepValue = 0;
}

template <typename T>
void StepLfoData<T>::createParamMap (int newUnitIndex)
{
    static const char* const head[numHeadIds] = { "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_stepratemode", "_slfo_swg" };
    static const char* const families[] = { "_slfo_w", "_slfo_vl", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" };

    unitIndex = newUnitIndex;
    const auto prefix = this->unitPrefix (unitIndex);

    ids.clearQuick();

    for (auto* s : head)
        ids.add (prefix + s);

    // The family is the outer loop, so each one takes 16 consecutive positions: "_slfo_w" has 5 to
    // 20 and "_slfo_vl" 21 to 36. Names count steps from 1, the arrays from 0.
    for (auto* f : families)
        for (int n = 1; n <= numSteps; ++n)
            ids.add (prefix + f + juce::String (n));

    curStepValue = 0;
}

template <typename T>
T StepLfoData<T>::rateFactorFor (T value) noexcept
{
    const T v = qm::qmdsp::clampTo (value, T (0), T (1));

    // Computed in the sample type, then kept in single precision in every instance.
    if (v > T (0.5))
        return static_cast<T> (static_cast<float> (T (1) + T (19) * T (2) * (v - T (0.5))));

    if (v < T (0.5))
        return static_cast<T> (static_cast<float> (T (0.1) + T (0.9) * T (2) * v));

    return T (1);
}

template <typename T>
void StepLfoData<T>::setParamValAt (int position, T value) noexcept
{
    switch (position)
    {
        case 0: speedIndex.exchange (qm::qmdsp::truncWithin (value, 0, numSpeeds - 1)); speedChanged.exchange (true); return;
        case 1: startStep.exchange (qm::qmdsp::truncWithin (value, 0, numSteps - 1)); return;
        case 2: windowSize.exchange (qm::qmdsp::truncWithin (value, 0, numSteps - 1)); return;
        case 3: stepRateMode.exchange (qm::qmdsp::truncWithin (value, 0, 1)); return;
        case 4: swing.exchange (qm::qmdsp::clampTo (value, T (0), T (1))); return;
        default: break;
    }

    // Position 40 is 35 past the head: family 2, remainder 3, which is the rate index of the
    // fourth step. Position 85 would be family 5 and is ignored.
    const int family = (position - numHeadIds) / numSteps;
    const auto step = (size_t) ((position - numHeadIds) % numSteps);

    switch (family)
    {
        case 0: stepWave[step].exchange (qm::qmdsp::truncWithin (value, 0, numWaves - 1)); break;
        case 1: stepLevel[step].exchange (qm::qmdsp::clampTo (value, T (0), T (1))); break;
        case 2: stepRateIndex[step].exchange (qm::qmdsp::truncWithin (value, 0, numStepRateIndices - 1));
                stepRateChanged.exchange (true);
                break;
        // Unlike the rate index above, the factor is stored without raising stepRateChanged.
        case 3: stepRateFactor[step].exchange (rateFactorFor (value)); break;
        case 4: stepOn[step].exchange (qm::qmdsp::clampTo (value, T (0), T (1))); break;
        default: break;
    }
}

template <typename T>
void StepLfoData<T>::updateDisplayValues()
{
    // Relaxed order is enough because the step number stands alone: no other data is read on the
    // strength of it.
    curStepValue = curStep.load (std::memory_order_relaxed);
}
