#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The effect rack's order ("midifx_order"): the effects in processing order, each with the
// minimise state of its panel. The rack engine and the editor's rack read the string with
// the same parse(), so the rack shows exactly the effects that run.
//
// Text form: "MIDIFX:" followed by one token per effect, separated by single blanks; a
// token is the effect type plus one in decimal, then 1 for a minimised panel or 0. An
// empty rack is the empty text.
//
// Plain value type with fixed storage: copying and comparing never allocate.
struct MidiFxRackOrder
{
    static constexpr int numEffectTypes = 10;
    static constexpr int maxEntries = numEffectTypes;

    struct Entry
    {
        int type = 0;
        bool minimised = false;

        bool operator== (const Entry&) const = default;
    };

    std::array<Entry, maxEntries> entries {};
    int length = 0;

    // Reads an order text (outside input: states and rack presets). The first seven
    // characters are skipped unread; tokens are split at runs of blanks, tabs and line
    // breaks. A token's leading integer (optional sign; 0 without digits) gives the type as
    // value / 10 - 1 limited to 0..9, and the panel as minimised when value mod 10 is
    // above 0. Only the first ten tokens are read, and a type named again is dropped, so
    // no effect runs or shows twice.
    static MidiFxRackOrder parse (const juce::String& text);

    // The text form; "" for an empty rack.
    juce::String toString() const;

    // Position of a type in the order, -1 when absent.
    int indexOf (int type) const noexcept;
    bool contains (int type) const noexcept        { return indexOf (type) >= 0; }

    const Entry& operator[] (int i) const noexcept { return entries[static_cast<size_t> (i)]; }
    Entry& operator[] (int i) noexcept             { return entries[static_cast<size_t> (i)]; }

    // Equal when the same effects stand in the same order with the same states.
    bool operator== (const MidiFxRackOrder& other) const noexcept;
};
