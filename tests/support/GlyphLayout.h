#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qmtest
{
// A text as a typeface lays it out: a glyph per character and the places between them.
struct LaidOut
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
};

inline LaidOut layOut (juce::Typeface& typeface, const juce::String& text)
{
    LaidOut l;
    typeface.getGlyphPositions (text, l.glyphs, l.offsets);
    return l;
}
} // namespace qmtest
