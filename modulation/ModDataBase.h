#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// Base of the modulation data objects: the identifier list and the lookup that routes a
// parameter value to its field. Values reach these objects from the host, the editor and
// loaded states alike; a value that is not finite is claimed but never stored. T is the
// sample type of the instance: the double instance takes its values in double.
//
// ids is built once before the audio thread starts and read-only afterwards. Stores come
// from whatever thread changes a parameter and go to atomics only.
template <typename T>
class ModDataBase
{
public:
    virtual ~ModDataBase() = default;

    // True, after storing the value, when the identifier is in the list (exact match).
    bool isContain (const juce::String& id, T value)
    {
        const int position = ids.indexOf (id);

        if (position < 0)
            return false;

        if (std::isfinite (value))
            setParamValAt (position, value);

        return true;
    }

    // Stores the value when the identifier is in the list.
    void setParamVal (const juce::String& id, T value)
    {
        const int position = ids.indexOf (id);

        if (position >= 0 && std::isfinite (value))
            setParamValAt (position, value);
    }

    // Stores a finite value at position `position` of ids, for a caller that found the
    // position once (the first of the identifier's occurrences, as isContain finds it).
    void setParamValAtPosition (int position, T value)
    {
        if (juce::isPositiveAndBelow (position, ids.size()) && std::isfinite (value))
            setParamValAt (position, value);
    }

    juce::StringArray ids;

protected:
    // "mod" + (unitIndex + 1): the start of every identifier of one modulation unit.
    static juce::String unitPrefix (int unitIndex)   { return "mod" + juce::String (unitIndex + 1); }

    // Stores a finite value at identifier position `position` of ids.
    virtual void setParamValAt (int position, T value) noexcept = 0;
};
