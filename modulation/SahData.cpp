#include "modulation/SahData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
void SahData<T>::createParamMap (int unitIndex)
{
    static const char* const suffixes[] = { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph",
                                            "_sah_dstrate", "_sah_dstsync", "_sah_smth" };
    const auto prefix = unitPrefix (unitIndex);

    ids.clearQuick();

    for (auto* s : suffixes)
        ids.add (prefix + s);
}

template <typename T>
void SahData<T>::setParamValAt (int position, float value) noexcept
{
    const T v = static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f));
    const bool on = value > 0.5f;

    switch (position)
    {
        case 0: sourceWave.exchange (qm::qmdsp::truncWithin (value, 0, numSourceWaves - 1)); break;
        case 1: sourceRate.exchange (v);  sourceChanged.exchange (true); break;
        case 2: sourceSync.exchange (on); sourceChanged.exchange (true); break;
        case 3: sourcePhase.exchange (v); break;
        case 4: sampleRate.exchange (v);  destinationChanged.exchange (true); break;
        case 5: sampleSync.exchange (on); destinationChanged.exchange (true); break;
        case 6: smooth.exchange (v); break;
        default: break;
    }
}

template class SahData<float>;
