/*
 * Stores each property straight into a tree or into a list, where a cursor expects the keys in
 * their previous order and a search takes over when one differs.
 */
#include "core/QmUnitStateWriter.h"

namespace
{
void setKeeping (juce::var& stored, const juce::var& value)
{
    if (! stored.equalsWithSameType (value))
        stored = value;
}
} // namespace

void QmUnitStateWriter::set (const juce::Identifier& key, const juce::var& value)
{
    if (tree != nullptr)
    {
        tree->setProperty (key, value, nullptr);
        return;
    }

    auto& entries = *list;

    if (next < entries.size() && entries[next].name == key)
    {
        setKeeping (entries[next++].value, value);
        return;
    }

    // Stays false until rewind(): over a, b, c, writing a then c leaves next at 3, the full size,
    // though b was skipped.
    inOrder = false;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].name == key)
        {
            setKeeping (entries[i].value, value);
            next = i + 1;
            return;
        }
    }

    entries.emplace_back (key, value);
    next = entries.size();
}

void QmUnitStateWriter::rewind() noexcept
{
    next = 0;
    inOrder = true;
}

bool QmUnitStateWriter::wroteEveryPlaceInOrder() const noexcept
{
    return list != nullptr && inOrder && next == list->size();
}
