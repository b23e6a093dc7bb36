#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the letters of a line of text really lie (their outlines, not the font's line box),
// for styles that keep a caption clear of its control's edges or of other marks.
namespace QmTextInk
{
// One line fitted into an area as Graphics::drawFittedText lays it out.
juce::GlyphArrangement fittedLine (const juce::Font&, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Justification, float minimumScale);

// The bounds of the glyph outlines (empty for blanks only).
juce::Rectangle<float> inkOf (juce::GlyphArrangement);
} // namespace QmTextInk
