#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// Where a snapshot unit writes its stored properties, key by key in the unit's fixed order:
// straight into a value tree, or into a list of properties kept outside any tree.
//
// Into a list, set() does what juce::NamedValueSet::set does on a set of the same entries
// (a key already there keeps its place, and keeps its value when the new one is equal and of
// the same type; a new key is appended). The list's names are unique, as a set's are, so a
// key found at the place after the previous key's is the one a search would find: a unit
// written over the list of the unit before it sets every key without a search.
class QmUnitStateWriter
{
public:
    using Entry = juce::NamedValueSet::NamedValue;

    explicit QmUnitStateWriter (juce::ValueTree& target) noexcept : tree (&target) {}
    explicit QmUnitStateWriter (std::vector<Entry>& target) noexcept : list (&target) {}

    void set (const juce::Identifier& key, const juce::var& value);

    // Back to the first place, for the next unit.
    void rewind() noexcept;

    // Into a list: true when every key since rewind() came at the next place and all the
    // list's places were written, so the list's names are exactly the keys written.
    bool wroteEveryPlaceInOrder() const noexcept;

    // A unit's properties set one by one into `tree` (the units' tree writers).
    template <typename Unit>
    static void writeInto (const Unit& unit, juce::ValueTree& tree)
    {
        QmUnitStateWriter writer (tree);
        unit.writeState (writer);
    }

private:
    juce::ValueTree* tree = nullptr;
    std::vector<Entry>* list = nullptr;
    size_t next = 0;
    bool inOrder = true;
};
