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
void MacroData<T>::setParamValAt (int position, float value) noexcept
{
    values[(size_t) position].exchange (static_cast<T> (qm::qmdsp::clampTo (value, 0.0f, 1.0f)));
}

template <typename T>
T MacroData<T>::getValue (int macro) const noexcept
{
    return juce::isPositiveAndBelow (macro, numMacros) ? values[(size_t) macro].load() : T (0);
}

template class MacroData<float>;
