/*
 * Builds the identifiers of one LFO and stores incoming values by their position in that list.
 * Values go to atomics, while the phase comes back the other way through displayPhase into
 * displayValue.
 */
#pragma once

// The definitions of LfoData, for the files that instantiate it.
#include "modulation/LfoData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
LfoData<T>::LfoData()
{
    displayValue = 0.0;
}

template <typename T>
void LfoData<T>::createParamMap (int unitIndex)
{
    // The order is fixed by the case numbers in setParamValAt: a suffix added or moved here needs
    // the same change there.
    static const char* const suffixes[] = { "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph", "_lfo_inv", "_lfo_offst",
                                            "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid", "_lfo_smth" };
    const auto prefix = this->unitPrefix (unitIndex);

    ids.clearQuick();

    for (auto* s : suffixes)
        ids.add (prefix + s);
}

template <typename T>
void LfoData<T>::setParamValAt (int position, T value) noexcept
{
    const auto unit = [value] { return qm::qmdsp::clampTo (value, T (0), T (1)); };

    switch (position)
    {
        case 0:  wave.exchange (qm::qmdsp::truncWithin (value, 0, numWaves - 1)); break;
        // The flag is raised after the rate is stored, so an engine that sees it raised finds the
        // new rate.
        case 1:  rate.exchange (unit()); rateChanged.exchange (true); break;
        case 2:  sync.exchange (value > T (0)); rateChanged.exchange (true); break;
        case 3:  phase.exchange (unit()); break;
        case 4:  invert.exchange (value > T (0)); break;
        // Maps 0..1 to -1..1: 0.75 becomes 0.5, and 0.5 means no offset.
        case 5:  offset.exchange ((unit() - T (0.5)) * T (2)); break;
        case 6:  jitter.exchange (unit()); break;
        case 7:  square.exchange (value > T (0)); break;
        case 8:  saturate.exchange (value > T (0)); break;
        case 9:  width.exchange (unit()); break;
        case 10: smooth.exchange (unit()); break;
        default: break;
    }
}

template <typename T>
void LfoData<T>::updateDisplayValues()
{
    displayValue = static_cast<double> (displayPhase.load (std::memory_order_relaxed));
}
