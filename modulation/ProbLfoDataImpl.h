/*
 * Maps the probability LFO's parameter ids to atomics. createParamMap() lists the wave weights
 * first and the other settings after them, and setParamValAt() relies on exactly that order to
 * pick the target from a position.
 */
#pragma once

// The definitions of ProbLfoData, for the files that instantiate it.
#include "modulation/ProbLfoData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
ProbLfoData<T>::ProbLfoData()
{
    for (auto& w : waveWeight)
        w.store (T (0.5));

    outputLevelValue = 0.0;
}

template <typename T>
void ProbLfoData<T>::createParamMap (int unitIndex)
{
    // The order must match the cases of setParamValAt(). "_plfo_rate" is entry 6 here, so with the
    // 8 weights before it, it arrives as position 14 and reaches case 6.
    static const char* const suffixes[] = { "_plfo_raterngonoff", "_plfo_raterngmin", "_plfo_raterngmax",
                                            "_plfo_phrngonoff", "_plfo_phrngmin", "_plfo_phrngmax",
                                            "_plfo_rate", "_plfo_sync", "_plfo_ph", "_plfo_phinv",
                                            "_plfo_sat", "_plfo_squ" };
    const auto prefix = this->unitPrefix (unitIndex);

    ids.clearQuick();

    for (int n = 1; n <= numWaves; ++n)
        ids.add (prefix + "_plfo_wp" + juce::String (n));

    for (auto* s : suffixes)
        ids.add (prefix + s);
}

template <typename T>
void ProbLfoData<T>::setParamValAt (int position, T value) noexcept
{
    // The same incoming value is read both as a number limited to 0..1 and as a switch, which is
    // on only above 0.5.
    const T v = qm::qmdsp::clampTo (value, T (0), T (1));
    const bool on = value > T (0.5);

    if (position < numWaves)
    {
        waveWeight[(size_t) position].exchange (v);
        // The flag follows the value here and in the cases below; raised first, it could be
        // cleared by the engine before the new value was there to read.
        weightsChanged.exchange (true);
        return;
    }

    switch (position - numWaves)
    {
        case 0:  rateRangeOn.exchange (on);   rateRangeChanged.exchange (true); break;
        case 1:  rateRangeMin.exchange (v);   rateRangeChanged.exchange (true); break;
        case 2:  rateRangeMax.exchange (v);   rateRangeChanged.exchange (true); break;
        case 3:  phaseRangeOn.exchange (on);  phaseRangeChanged.exchange (true); break;
        case 4:  phaseRangeMin.exchange (v);  phaseRangeChanged.exchange (true); break;
        case 5:  phaseRangeMax.exchange (v);  phaseRangeChanged.exchange (true); break;
        case 6:  rate.exchange (v);           rateChanged.exchange (true); break;
        case 7:  rateSync.exchange (on);      rateChanged.exchange (true); break;
        // Phase, inversion and the two shapers raise no change flag.
        case 8:  phase.exchange (v); break;
        case 9:  phaseInvert.exchange (on); break;
        case 10: saturate.exchange (on); break;
        case 11: square.exchange (on); break;
        default: break;
    }
}

template <typename T>
void ProbLfoData<T>::updateDisplayValues()
{
    outputLevelValue = static_cast<double> (outputLevel.load (std::memory_order_relaxed));
}
