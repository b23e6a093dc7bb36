#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qmtest
{
// One glyph as drawn: the font it was drawn in (typeface name, height, horizontal scale after
// any fitting), where (the glyph's origin in the painted area's coordinates) and in which colour.
struct DrawnGlyph
{
    int glyph;
    juce::Font font;
    juce::Point<float> origin;
    juce::Colour colour;
};

// A software renderer that also notes every glyph it draws, so a test reads which typeface,
// size and colour a style chose for its text while still probing the painted pixels.
class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit GlyphRecorder (const juce::Image& target);

    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

    std::vector<DrawnGlyph> glyphs;
};

struct RecordedPaint
{
    juce::Image image;
    std::vector<DrawnGlyph> glyphs;

    // The first glyph's font (a default font when nothing was drawn).
    juce::Font font() const;

    // The bounds of every glyph origin (empty when no glyph was drawn).
    juce::Rectangle<float> originBounds() const;

    // The glyph numbers in drawing order.
    std::vector<int> glyphNumbers() const;
};

// The glyph numbers (whitespace left out) that a text gives in a font: compared with
// RecordedPaint::glyphNumbers, a test reads which string a style drew.
std::vector<int> glyphNumbersOf (const juce::Font& font, const juce::String& text);

// Paints into a fresh transparent image of the size (at 1x) and records the glyphs.
RecordedPaint recordPaint (juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint);

// The same for a component painted as it would be on screen (its look-and-feel's drawing), at
// a scale (the one it shows at on the desktop, say).
RecordedPaint recordPaint (juce::Component& component, float scale = 1.0f);
} // namespace qmtest
