#pragma once

#include <juce_core/juce_core.h>

// The table of every host parameter: identifier, display name, range and default, in a
// fixed index order. Stored states key values by identifier and code elsewhere addresses
// entries by index, so neither may change. Every catalogue shows the same rows, built once
// per process when the first catalogue is made and read-only after.
class QmMidiFX_ParamProfile
{
public:
    static constexpr int numParams = 2567;

    QmMidiFX_ParamProfile();

    juce::String getParamID (int i) const             { return paramIDs.getReference (i); }
    juce::String getParamName (int i) const           { return paramNames.getReference (i); }
    juce::String getParamLabel (int i) const          { return paramNames.getReference (i); }
    juce::NormalisableRange<float> getValRange (int i) const { return ranges.getReference (i); }
    float getDefVal (int i) const                     { return defaults.getReference (i); }
    float getMinVal (int i) const                     { return ranges.getReference (i).start; }
    float getMaxVal (int i) const                     { return ranges.getReference (i).end; }

    // Exact, case-sensitive match (the first entry with that identifier); -1 when absent.
    // Any thread.
    int getParamIndexFromString (const juce::String& id) const;

    const juce::Array<juce::String>& paramIDs;
    const juce::Array<juce::String>& paramNames;
    const juce::Array<juce::NormalisableRange<float>>& ranges;
    const juce::Array<float>& defaults;
    const juce::Array<int>& nonAutomatable;
};
