#pragma once

#include "modulation/ModDataBase.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// Type (0 LFO, 1 probability LFO, 2 step LFO, 3 envelope, 4 sample-and-hold) and on/off
// of the four modulation units. The parameter listener writes the atomics on whatever
// thread changes a parameter; the modulation handler reads them once per block.
template <typename T>
class ModGlobalData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numUnits = 4;
    static constexpr int numTypes = 5;

    ModGlobalData();

    // "mod_unit1_type" .. "mod_unit4_type", then "mod_unit1_onoff" .. "mod_unit4_onoff".
    void createParamMap();

    // Unit 0..3.
    int getType (int unit) const noexcept;
    bool isOn (int unit) const noexcept;

private:
    void setParamValAt (int position, T value) noexcept override;

    std::array<std::atomic<int>, (size_t) numUnits> unitType;
    std::array<std::atomic<bool>, (size_t) numUnits> unitOn;
};
