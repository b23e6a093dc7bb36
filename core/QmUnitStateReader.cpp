#include "core/QmUnitStateReader.h"

#include "core/QmTreeProperties.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Identifiers are pooled: two of the same name share their text, so the text's address
// stands for the name.
const void* nameKey (const juce::Identifier& id) noexcept
{
    return id.getCharPointer().getAddress();
}
} // namespace

size_t QmUnitStateReader::slotOf (const void* name) const noexcept
{
    // Fibonacci hashing of the address; the low bits are alignment.
    const auto bits = (std::uint64_t) reinterpret_cast<std::uintptr_t> (name);
    auto i = (size_t) ((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;

    while (slots[i].name != nullptr && slots[i].name != name)
        i = (i + 1) & mask;

    return i;
}

void QmUnitStateReader::reset (const juce::ValueTree& tree)
{
    const QmTreeProperties properties (tree);
    const auto count = (size_t) tree.getNumProperties();

    // At most half full, so probes stay short.
    size_t size = 16;

    while (size < 2 * count)
        size *= 2;

    if (slots.size() != size)
        slots.assign (size, Slot {});
    else
        std::fill (slots.begin(), slots.end(), Slot {});

    mask = size - 1;

    const auto add = [this] (const juce::Identifier& name, const juce::var* value)
    {
        auto& slot = slots[slotOf (nameKey (name))];

        // A repeated name: the first one counts, as in a search.
        if (slot.name == nullptr)
            slot = { nameKey (name), value };
    };

    if (properties.isValid())
    {
        for (int i = 0; i < properties.size(); ++i)
            add (properties[i].name, &properties[i].value);

        return;
    }

    for (int i = 0; i < (int) count; ++i)
    {
        const auto name = tree.getPropertyName (i);
        add (name, tree.getPropertyPointer (name));
    }
}

const juce::var* QmUnitStateReader::find (const juce::Identifier& key) const noexcept
{
    if (slots.empty())
        return nullptr;

    return slots[slotOf (nameKey (key))].value;
}
