#pragma once

#include <juce_core/juce_core.h>

// Numbers in stored text (plug-in states, presets, clipboard text): outside input. The
// framework's own readers take "nan", "inf" and words (as 0), so everything that reads a
// number from such text goes through here instead.
class QmNumberText
{
public:
    // A finite number from text written by a number formatter; false for anything else
    // ("nan", "inf", words, trailing characters, empty text, a value beyond double).
    static bool parseFinite (const juce::String& text, double& out) noexcept;

    // True for text that stands for a number that is not finite: "nan", "inf", "-inf",
    // "infinity" in any case, with or without a sign, and numerals beyond the range of
    // double ("1e999"). Such text is never kept: it means "no value".
    static bool isNonFinite (const juce::String& text) noexcept;
};
