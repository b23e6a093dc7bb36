/*
 * Checks that number text is accepted only when the whole of it is a finite decimal, and that
 * non-finite text is told apart from plain garbage.
 */
#include <gtest/gtest.h>

#include "params/QmNumberText.h"

TEST (QmNumberText, numbersAreReadStrictly)
{
    // Overflow such as 1e999 counts as non-finite, while "info" and "nano" merely begin like inf
    // and nan and are garbage.
    struct Case { const char* text; bool ok; double value; bool nonFinite; };
    const Case cases[] = {
        { "0.5", true, 0.5, false }, { " -12 ", true, -12.0, false }, { "1e3", true, 1000.0, false },
        { ".25", true, 0.25, false }, { "+7", true, 7.0, false },
        { "nan", false, 0, true }, { "-inf", false, 0, true }, { "inf", false, 0, true }, { "NaN", false, 0, true },
        { "+Infinity", false, 0, true }, { " -nan ", false, 0, true }, { "1e999", false, 0, true }, { "-1e400", false, 0, true },
        { "", false, 0, false }, { "-", false, 0, false }, { "12abc", false, 0, false }, { "abc", false, 0, false },
        { "0x10", false, 0, false }, { "info", false, 0, false }, { "nano", false, 0, false },
    };

    for (const auto& c : cases)
    {
        // No case parses to -99, so any write on failure would show.
        double out = -99.0;
        EXPECT_EQ (QmNumberText::parseFinite (c.text, out), c.ok) << c.text;
        EXPECT_EQ (QmNumberText::isNonFinite (c.text), c.nonFinite) << c.text;

        if (c.ok)
            EXPECT_EQ (out, c.value) << c.text;
        else
            EXPECT_EQ (out, -99.0) << c.text << ": left alone";
    }
}
