#include "gui/styles/QmTextInk.h"

namespace QmTextInk
{
juce::GlyphArrangement fittedLine (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Justification justification, float minimumScale)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                          minimumScale);
    return glyphs;
}

juce::Rectangle<float> inkOf (juce::GlyphArrangement glyphs)
{
    juce::Rectangle<float> ink;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        juce::Path outline;
        glyphs.getGlyph (i).createPath (outline);

        if (! outline.isEmpty())
            ink = ink.isEmpty() ? outline.getBounds() : ink.getUnion (outline.getBounds());
    }

    return ink;
}
} // namespace QmTextInk
