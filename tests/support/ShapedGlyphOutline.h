#pragma once

#include "gui/styles/QmFallbackTypeface.h"

namespace qmtest
{
// A glyph of a shaped line as it is drawn: its font's outline at the line's size (height 1),
// placed where the line puts it, or at the origin.
inline juce::Path outlineOf (const QmFallbackTypeface::ShapedText& shaped, const QmTextShaper::Glyph& g, bool placed = true)
{
    const auto& font = shaped.fonts[(size_t) g.font];
    juce::Path outline;
    if (g.byIndex)
        font.shaping->getOutlineForGlyphIndex (g.glyph, outline);
    else
        font.typeface->getOutlineForGlyph (g.glyph, outline);

    outline.applyTransform (placed ? juce::AffineTransform::scale (font.scale).translated (g.x, g.y)
                                   : juce::AffineTransform::scale (font.scale));
    return outline;
}
} // namespace qmtest
