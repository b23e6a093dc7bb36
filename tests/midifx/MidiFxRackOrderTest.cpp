#include "midifx/MidiFxRackOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Entry = MidiFxRackOrder::Entry;

std::vector<Entry> entriesOf (const MidiFxRackOrder& order)
{
    return { order.entries.begin(), order.entries.begin() + order.length };
}

std::string describe (const std::vector<Entry>& entries)
{
    std::string text;
    for (const auto& e : entries)
        text += std::to_string (e.type) + (e.minimised ? "m " : " ");
    return text;
}
} // namespace

TEST (MidiFxRackOrder, tokensReadAsTypeAndMinimiseState)
{
    struct Case { const char* text; std::vector<Entry> entries; };
    const Case cases[] = {
        { "MIDIFX:20 10 40", { { 1, false }, { 0, false }, { 3, false } } },
        { "MIDIFX:21 11 41", { { 1, true }, { 0, true }, { 3, true } } },
        { "MIDIFX:100 81", { { 9, false }, { 7, true } } },
        { "MIDIFX:121", { { 9, true } } },                       // beyond the ten types: the last one
        { "MIDIFX:999 99999999999999999999", { { 9, true } } },
        { "MIDIFX:-30", { { 0, false } } },
        { "MIDIFX:-31", { { 0, false } } },
        { "MIDIFX:abc", { { 0, false } } },
        { "MIDIFX:5", { { 0, true } } },
        { "MIDIFX:0", { { 0, false } } },
        { "MIDIFX:+21 4x 70\t80\r\n100", { { 1, true }, { 0, true }, { 6, false }, { 7, false }, { 9, false } } },
        { "XXXXXXX30", { { 2, false } } },                      // the prefix is skipped unread
        { "MIDIFX:20  10 ", { { 1, false }, { 0, false } } },   // runs of blanks separate, nothing more
        { "MIDIFX:", {} },
        { "MIDIFX:   ", {} },
        { "", {} },
        { "MIDI", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (entriesOf (MidiFxRackOrder::parse (c.text))), describe (c.entries)) << c.text;
}

TEST (MidiFxRackOrder, eachEffectAtMostOnceAndTenTokensAtMost)
{
    // The first mention of a type counts, with its own minimise state.
    EXPECT_EQ (describe (entriesOf (MidiFxRackOrder::parse ("MIDIFX:20 20 10"))), "1 0 ");
    EXPECT_EQ (describe (entriesOf (MidiFxRackOrder::parse ("MIDIFX:21 20 10 11 5"))), "1m 0 ");

    // Tokens past the tenth are not read, even when they would name a new effect.
    EXPECT_EQ (describe (entriesOf (MidiFxRackOrder::parse ("MIDIFX:10 10 10 10 10 10 10 10 10 10 20"))), "0 ");

    juce::String longOrder ("MIDIFX:");
    for (int i = 0; i < 1000; ++i)
        longOrder << (10 * (i % 10 + 1)) << ' ';
    EXPECT_EQ (MidiFxRackOrder::parse (longOrder).length, MidiFxRackOrder::maxEntries);
}

TEST (MidiFxRackOrder, writesWhatItReads)
{
    EXPECT_EQ (MidiFxRackOrder().toString(), "");

    for (const char* text : { "MIDIFX:20 10 40", "MIDIFX:100 81", "MIDIFX:11", "MIDIFX:10 20 30 40 50 60 70 80 90 100" })
        EXPECT_EQ (MidiFxRackOrder::parse (text).toString(), text);

    // A damaged text comes back in the form the rack writes.
    EXPECT_EQ (MidiFxRackOrder::parse ("MIDIFX:20 20 15 x").toString(), "MIDIFX:20 11");
}
