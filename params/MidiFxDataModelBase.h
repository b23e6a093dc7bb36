#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// Base of the data objects that hold an effect's (or the recorder's) parameter values.
// The processor offers every parameter change to its data objects in turn; the first whose
// list holds the identifier stores the value. Stores are atomic and lock-free because host
// automation arrives on the audio thread.
class MidiFxDataModelBase
{
public:
    MidiFxDataModelBase() = default;
    virtual ~MidiFxDataModelBase() = default;

    // Fills paramIds (the on/off identifier first for an effect) and gives presetTree its type.
    virtual void createParamMap() = 0;

    // True, after storing the value, when this object owns the identifier (exact match).
    virtual bool isContain (const juce::String& id, float value);

    virtual void setParamVal (const juce::String& id, float value) = 0;

    // The same store for the identifier at `position` of paramIds, for a caller that found
    // the position once (the first of the identifier's occurrences, as isContain finds it).
    // A position outside the list stores nothing.
    virtual void setParamValAtPosition (int position, float value) = 0;
    virtual void updateModActiveStates (int /*element*/) {}
    virtual void updateVtState() {}

    // A deep copy of the preset tree, refreshed from the current values first.
    juce::ValueTree getVtForSaveingPreset();

    // Written by the parameter listener (any thread), read by the effect engine (audio thread).
    std::atomic<bool> unitOn { true };

    // Fixed after createParamMap; read concurrently without a lock.
    juce::StringArray paramIds;

    juce::ValueTree presetTree;

    // Guards tables that the message thread rebuilds and the engine copies when flagged.
    juce::CriticalSection dataLock;

protected:
    // Position of id in paramIds, -1 when absent.
    int indexOf (const juce::String& id) const { return paramIds.indexOf (id); }

    JUCE_DECLARE_NON_COPYABLE (MidiFxDataModelBase)
};
