#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A value tree's property list as the array the framework keeps it in: name and value by
// position. The framework offers no such access, and its own look-up searches the list from
// its start for every name, so reading or writing a snapshot unit's several hundred
// properties through it grows with the square of their count.
//
// The view is checked against the framework's own answers for the first and the last
// property; where they disagree (a name repeated at the end, or a list kept differently)
// isValid() is false and callers take the framework's way. A tree without properties gives
// a valid, empty view.
class QmTreeProperties
{
public:
    using Entry = juce::NamedValueSet::NamedValue;

    explicit QmTreeProperties (const juce::ValueTree& tree) noexcept;

    bool isValid() const noexcept { return valid; }
    int size() const noexcept { return valid ? count : 0; }

    const Entry& operator[] (int index) const noexcept { return entries[index]; }

    // Writes a value in place, without change messages: only for a tree that nobody else
    // holds or listens to yet (the tree itself is not constant, only this view of it).
    void setValue (int index, const juce::var& value) const
    {
        const_cast<juce::var&> (entries[index].value) = value;
    }

private:
    const Entry* entries = nullptr;
    int count = 0;
    bool valid = false;
};
