/*
 * Keeps the type and the on/off state of the modulation units, filled by position in the
 * identifier list and read by unit index.
 */
#pragma once

// The definitions of ModGlobalData, for the files that instantiate it.
#include "modulation/ModGlobalData.h"

#include "core/dsp/QmSafeNumber.h"

template <typename T>
ModGlobalData<T>::ModGlobalData()
{
    for (int u = 0; u < numUnits; ++u)
    {
        unitType[(size_t) u].store (0);
        // Only the first unit starts switched on.
        unitOn[(size_t) u].store (u == 0);
    }
}

template <typename T>
void ModGlobalData<T>::createParamMap()
{
    ids.clearQuick();

    // The types must come before the switches, because setParamValAt tells them apart by position
    // alone.
    for (int n = 1; n <= numUnits; ++n)
        ids.add ("mod_unit" + juce::String (n) + "_type");

    for (int n = 1; n <= numUnits; ++n)
        ids.add ("mod_unit" + juce::String (n) + "_onoff");
}

template <typename T>
void ModGlobalData<T>::setParamValAt (int position, T value) noexcept
{
    // Positions 0..3 are types and 4..7 switches, so position 5 sets the switch at index 1.
    if (position < numUnits)
        unitType[(size_t) position].exchange (qm::qmdsp::truncWithin (value, 0, numTypes - 1));
    else
        unitOn[(size_t) (position - numUnits)].exchange (value > T (0.5));
}

template <typename T>
int ModGlobalData<T>::getType (int unit) const noexcept
{
    return juce::isPositiveAndBelow (unit, numUnits) ? unitType[(size_t) unit].load() : 0;
}

template <typename T>
bool ModGlobalData<T>::isOn (int unit) const noexcept
{
    // The index is checked first, so a unit outside 0..3 counts as off and the array is not
    // touched.
    return juce::isPositiveAndBelow (unit, numUnits) && unitOn[(size_t) unit].load();
}
