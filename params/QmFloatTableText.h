#pragma once

#include <juce_core/juce_core.h>

// The text form in which float tables (the velocity curve, the MPE envelope) are stored with
// the plug-in state: the values as 32-bit little-endian floats in the framework's own
// base-64 form (the byte count in decimal, a dot, then six bits per character), as
// juce::MemoryBlock writes it.
//
// Stored text is outside input: the decoders read it into a caller-sized buffer, never
// trust the byte count written before the dot, and never read past either end. Message
// thread only: decoding allocates.
class QmFloatTableText
{
public:
    // Values that are not finite are written as 0.
    static juce::String encode (const float* values, int count);

    // Tolerant: fills dest with count values. Returns how many values the text holds in
    // full (0..count); dest entries beyond that are 0. Returns -1, leaving dest alone, when
    // the text is not in the form at all (no dot, or no plain decimal count before it).
    static int decode (const juce::String& text, float* dest, int count);

    // Strict: fills dest only when the text is exactly what encode writes for count values
    // (the byte count count * 4, a dot, then exactly the characters those bytes need, all
    // from the alphabet, nothing around them). Otherwise false, leaving dest alone.
    static bool decodeExact (const juce::String& text, float* dest, int count);
};
