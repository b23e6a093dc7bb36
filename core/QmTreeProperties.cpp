/*
 * Finds the start of the property array by stepping back from the first value's address to its
 * enclosing entry, and accepts it only if the last value lies where such an array would put it.
 */
#include "core/QmTreeProperties.h"

#include <cstddef>
#include <type_traits>

// offsetof in the constructor is only guaranteed for a standard-layout type.
static_assert (std::is_standard_layout_v<QmTreeProperties::Entry>);

QmTreeProperties::QmTreeProperties (const juce::ValueTree& tree) noexcept
    : count (tree.getNumProperties())
{
    if (count == 0)
    {
        valid = true;
        return;
    }

    const auto* first = tree.getPropertyPointer (tree.getPropertyName (0));
    const auto* last = tree.getPropertyPointer (tree.getPropertyName (count - 1));

    if (first == nullptr || last == nullptr)
        return;

    // Only addresses are formed before the check; nothing is read through them.
    const auto address = reinterpret_cast<std::uintptr_t> (first) - offsetof (Entry, value);
    const auto* candidate = reinterpret_cast<const Entry*> (address);

    if (&candidate[count - 1].value != last)
        return;

    entries = candidate;
    valid = true;
}
