/*
 * Paints through a software renderer that notes glyphs on their way to the image, then hands back
 * the image and the notes together. Both recordPaint() forms end in the one taking a size and a
 * function; the component form only works out the size and the scaling. glyphNumbersOf() lays a
 * text out without painting, to give numbers to compare with the recorded ones.
 */
#include "GlyphRecorder.h"

namespace qmtest
{
GlyphRecorder::GlyphRecorder (const juce::Image& target)
    : juce::LowLevelGraphicsSoftwareRenderer (target)
{
}

void GlyphRecorder::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    // The current transform turns the glyph's place into image pixels, but the font is noted as
    // set, before scaling. At scale 2 with no other offset, a glyph at (10, 5) is noted at (20,
    // 10) with its font height unchanged.
    glyphs.push_back ({ glyphNumber, getFont(), juce::Point<float> (t.getTranslationX(), t.getTranslationY()).transformedBy (stack->transform.getTransform()),
                        stack->fillType.colour });
    juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
}

juce::Font RecordedPaint::font() const
{
    return glyphs.empty() ? juce::Font() : glyphs.front().font;
}

juce::Rectangle<float> RecordedPaint::originBounds() const
{
    if (glyphs.empty())
        return {};

    // Starts from a real origin, since starting from zero would pull (0, 0) into the bounds.
    // Origins at (10, 20) and (40, 20) give a rectangle 30 wide and 0 high, which isEmpty()
    // reports as empty.
    auto left = glyphs.front().origin.x, right = left, top = glyphs.front().origin.y, bottom = top;
    for (const auto& glyph : glyphs)
    {
        left = juce::jmin (left, glyph.origin.x);
        right = juce::jmax (right, glyph.origin.x);
        top = juce::jmin (top, glyph.origin.y);
        bottom = juce::jmax (bottom, glyph.origin.y);
    }
    return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom);
}

std::vector<int> RecordedPaint::glyphNumbers() const
{
    std::vector<int> numbers;
    for (const auto& glyph : glyphs)
        numbers.push_back (glyph.glyph);
    return numbers;
}

std::vector<int> glyphNumbersOf (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, glyphs, offsets);

    // One glyph per character for the texts of these tests.
    std::vector<int> numbers;
    for (int i = 0; i < glyphs.size() && i < text.length(); ++i)
        if (! juce::CharacterFunctions::isWhitespace (text[i]))
            numbers.push_back (glyphs[i]);
    return numbers;
}

RecordedPaint recordPaint (juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint)
{
    RecordedPaint result { juce::Image (juce::Image::ARGB, juce::jmax (1, size.x), juce::jmax (1, size.y), true), {} };
    // Copies of a juce::Image share their pixels, so the recorder paints straight into the
    // result's image.
    GlyphRecorder recorder (result.image);
    {
        juce::Graphics g (recorder);
        paint (g);
    }
    result.glyphs = recorder.glyphs;
    return result;
}

RecordedPaint recordPaint (juce::Component& component, float scale)
{
    if (scale == 1.0f)
        return recordPaint ({ component.getWidth(), component.getHeight() },
                            [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); });

    // Rounds up so that a partly covered last row or column is kept: 101 by 51 at 1.5 is 151.5 by
    // 76.5, giving an image of 152 by 77.
    return recordPaint ((component.getLocalBounds().toFloat() * scale).getSmallestIntegerContainer().getBottomRight(),
                        [&component, scale] (juce::Graphics& g)
                        {
                            g.addTransform (juce::AffineTransform::scale (scale));
                            component.paintEntireComponent (g, true);
                        });
}
} // namespace qmtest
