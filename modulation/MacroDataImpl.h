/*
 * Stores the macro values in identifier order, so the position in ids is also the macro's index.
 */
#pragma once

// The definitions of MacroData, for the files that instantiate it.
#include "modulation/MacroData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
MacroData<T>::MacroData()
{
    for (auto& v : values)
        v.store (T (0));
}

template <typename T>
void MacroData<T>::createParamMap (int)
{
    ids.clearQuick();

    for (int n = 1; n <= numMacros; ++n)
        ids.add ("mod_macro" + juce::String (n));
}

template <typename T>
void MacroData<T>::setParamValAt (int position, T value) noexcept
{
    // The position is not checked here; it must come from ids, whose eight entries match the
    // array.
    values[(size_t) position].exchange (qm::qmdsp::clampTo (value, T (0), T (1)));
}

template <typename T>
T MacroData<T>::getValue (int macro) const noexcept
{
    // An index outside 0..7 reads as 0.
    return juce::isPositiveAndBelow (macro, numMacros) ? values[(size_t) macro].load() : T (0);
}
