#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// One snapshot unit's stored properties, found by name without searching the tree's list
// from its start for every key: one pass over the list files each name under its pooled
// text, and find() looks it up in constant time. find() answers what
// juce::ValueTree::getPropertyPointer answers: the first property of that name, or null.
//
// Holds pointers into the tree's properties: the tree must outlive the reader and stay
// unchanged while it is read.
class QmUnitStateReader
{
public:
    QmUnitStateReader() = default;
    explicit QmUnitStateReader (const juce::ValueTree& tree) { reset (tree); }

    // Indexes the properties of `tree` (none for an invalid tree).
    void reset (const juce::ValueTree& tree);

    const juce::var* find (const juce::Identifier& key) const noexcept;

private:
    struct Slot
    {
        const void* name = nullptr;
        const juce::var* value = nullptr;
    };

    size_t slotOf (const void* name) const noexcept;

    std::vector<Slot> slots;
    size_t mask = 0;
};
