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
    static const char* const suffixes[] = { "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph", "_lfo_inv", "_lfo_offst",
                                            "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid", "_lfo_smth" };
    const auto prefix = unitPrefix (unitIndex);

    ids.clearQuick();

    for (auto* s : suffixes)
        ids.add (prefix + s);
}

template <typename T>
void LfoData<T>::setParamValAt (int position, float value) noexcept
{
    const auto unit = [value] { return static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f)); };

    switch (position)
    {
        case 0:  wave.exchange (qm::qmdsp::truncWithin (value, 0, numWaves - 1)); break;
        case 1:  rate.exchange (unit()); rateChanged.exchange (true); break;
        case 2:  sync.exchange (value > 0.0f); rateChanged.exchange (true); break;
        case 3:  phase.exchange (unit()); break;
        case 4:  invert.exchange (value > 0.0f); break;
        case 5:  offset.exchange ((unit() - T (0.5)) * T (2)); break;
        case 6:  jitter.exchange (unit()); break;
        case 7:  square.exchange (value > 0.0f); break;
        case 8:  saturate.exchange (value > 0.0f); break;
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

template class LfoData<float>;
