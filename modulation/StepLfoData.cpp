#include "modulation/StepLfoData.h"

#include "core/dsp/QmSafeNumber.h"

namespace
{
    constexpr int numHeadIds = 5;
}

template <typename T>
StepLfoData<T>::StepLfoData()
{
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
    const auto prefix = unitPrefix (unitIndex);

    ids.clearQuick();

    for (auto* s : head)
        ids.add (prefix + s);

    for (auto* f : families)
        for (int n = 1; n <= numSteps; ++n)
            ids.add (prefix + f + juce::String (n));

    curStepValue = 0;
}

template <typename T>
T StepLfoData<T>::rateFactorFor (float value) noexcept
{
    const float v = qm::qmdsp::clampTo (value, 0.0f, 1.0f);

    if (v > 0.5f)
        return static_cast<T> (1.0f + 19.0f * 2.0f * (v - 0.5f));

    if (v < 0.5f)
        return static_cast<T> (0.1f + 0.9f * 2.0f * v);

    return T (1);
}

template <typename T>
void StepLfoData<T>::setParamValAt (int position, float value) noexcept
{
    switch (position)
    {
        case 0: speedIndex.exchange (qm::qmdsp::truncWithin (value, 0, numSpeeds - 1)); speedChanged.exchange (true); return;
        case 1: startStep.exchange (qm::qmdsp::truncWithin (value, 0, numSteps - 1)); return;
        case 2: windowSize.exchange (qm::qmdsp::truncWithin (value, 0, numSteps - 1)); return;
        case 3: stepRateMode.exchange (qm::qmdsp::truncWithin (value, 0, 1)); return;
        case 4: swing.exchange (static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f))); return;
        default: break;
    }

    const int family = (position - numHeadIds) / numSteps;
    const auto step = (size_t) ((position - numHeadIds) % numSteps);

    switch (family)
    {
        case 0: stepWave[step].exchange (qm::qmdsp::truncWithin (value, 0, numWaves - 1)); break;
        case 1: stepLevel[step].exchange (static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f))); break;
        case 2: stepRateIndex[step].exchange (qm::qmdsp::truncWithin (value, 0, numStepRateIndices - 1));
                stepRateChanged.exchange (true);
                break;
        case 3: stepRateFactor[step].exchange (rateFactorFor (value)); break;
        case 4: stepOn[step].exchange (static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f))); break;
        default: break;
    }
}

template <typename T>
void StepLfoData<T>::updateDisplayValues()
{
    curStepValue = curStep.load (std::memory_order_relaxed);
}

template class StepLfoData<float>;
