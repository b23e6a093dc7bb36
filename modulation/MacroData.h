#pragma once

#include "modulation/ModDataBase.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// The eight macro values 0..1 (modulation sources 5..12): macros 1..4 are knobs, 5..8
// buttons. The parameter listener writes them; the macro engine reads them every block.
template <typename T>
class MacroData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numMacros = 8;
    static constexpr int numKnobs = 4;

    MacroData();

    // "mod_macro1" .. "mod_macro8"; the argument is not used.
    void createParamMap (int unused = 0);

    // Macro 0..7.
    T getValue (int macro) const noexcept;

private:
    void setParamValAt (int position, T value) noexcept override;

    std::array<std::atomic<T>, (size_t) numMacros> values;
};
