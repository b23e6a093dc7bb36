/*
 * Connects the sample-and-hold's parameters to its atomics. The order of the suffixes in
 * createParamMap is the order of the cases in setParamValAt, so the two must change together.
 */
#pragma once

// The definitions of SahData, for the files that instantiate it.
#include "modulation/SahData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
void SahData<T>::createParamMap (int unitIndex)
{
    static const char* const suffixes[] = { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph",
                                            "_sah_dstrate", "_sah_dstsync", "_sah_smth" };
    const auto prefix = this->unitPrefix (unitIndex);

    // Emptied first, so that a repeated call replaces the identifiers instead of appending a
    // second set.
    ids.clearQuick();

    for (auto* s : suffixes)
        ids.add (prefix + s);
}

template <typename T>
void SahData<T>::setParamValAt (int position, T value) noexcept
{
    const T v = qm::qmdsp::clampTo (value, T (0), T (1));
    // Strictly above one half: a value of exactly 0.5 is off.
    const bool on = value > T (0.5);

    switch (position)
    {
        // Takes the raw value, not v: the wave index runs from 0 to 4 and would be lost in the
        // 0..1 limit. Like phase and smoothing, it raises no changed flag.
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
