#pragma once

#include <juce_core/juce_core.h>

// The text form in which the modulation tables are stored with the plug-in state: the
// values as 32-bit little-endian floats in the framework's own base-64 form (the byte
// count in decimal, a dot, then six bits per character), as juce::MemoryBlock writes it.
//
// Stored text is outside input: decode() reads it into a caller-sized buffer, never
// trusts the byte count written before the dot, and never reads past either end.
class ModTableText
{
public:
    // Values that are not finite are written as 0.
    static juce::String encode (const float* values, int count);

    // Fills dest with count values. Returns how many values the text holds in full
    // (0..count); dest entries beyond that are 0. Returns -1, leaving dest alone, when
    // the text is not in the form at all (no dot, or no plain decimal count before it).
    static int decode (const juce::String& text, float* dest, int count);
};
