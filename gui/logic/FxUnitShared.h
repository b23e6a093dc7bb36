#pragma once

#include <juce_core/juce_core.h>

// Shared by the panel base and the knobs (juce::SharedResourcePointer<FxUnitShared>): the
// names of the knobs that snap to their centre, and the texts that panels show for
// normalised (0 to 1) tempo-synced and free times and rates, tap patterns and vowels.
class FxUnitShared
{
public:
    FxUnitShared();

    // Exact, case-sensitive knob names.
    const juce::StringArray centreSnapNames;

    // "1/128" at 0 to "1/1" at 1 (D dotted, T triplet); empty outside the list.
    static juce::String getSyncedDelayTImeDisp (double value);
    // Synced: the name above; free: 30.1 ms at 0 to 1000 ms at 1, in steps of 0.1 ms.
    juce::String getDelayTimeDisp (double value, bool synced) const;

    // "16/1" at 0 (slowest) to "1/64" at 1, the order of the engines' 27 synced rates.
    static juce::String getLfoSyncedRateDisp (double value);
    // The same name, but a value below 0 or above 1 reads the first or last name (NaN the
    // first): for boxes whose slider may hold a value past the list's ends.
    static juce::String getLfoSyncedRateName (double value);
    // Synced: the name above; free: 0.01 Hz at 0 to 20 Hz at 1, exponential, steps of 0.001 Hz.
    juce::String getLfoRateDisp (double value, bool synced) const;

    static juce::String getTapModeDisp (double value);
    static juce::String getVowelDisp (double value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxUnitShared)
};
