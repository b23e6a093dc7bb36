#include "gui/styles/QmFallbackTypeface.h"

#include <algorithm>

namespace
{
bool isInvisibleFormatCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 0x200b && c <= 0x200f)    // zero-width space and joiners, direction marks
           || (c >= 0x202a && c <= 0x202e) // direction embeddings
           || (c >= 0x2060 && c <= 0x2064) // word joiner, invisible operators
           || (c >= 0xfe00 && c <= 0xfe0f) // variation selectors (emoji or text presentation)
           || c == 0xfeff                  // byte-order mark
           || (c >= 0xe0100 && c <= 0xe01ef);
}
} // namespace

QmFallbackTypeface::QmFallbackTypeface (juce::Typeface::Ptr faceToUse, std::vector<juce::juce_wchar> mappedCharacters,
                                        juce::Typeface::Ptr standInToUse)
    : juce::Typeface (faceToUse->getName(), faceToUse->getStyle()),
      face (std::move (faceToUse)),
      standIn (std::move (standInToUse))
{
    std::sort (mappedCharacters.begin(), mappedCharacters.end());

    for (auto c : mappedCharacters)
    {
        if (c < 256)
            mappedBelow256.set ((size_t) c);
        else if (! mappedRanges.empty() && mappedRanges.back().second + 1 >= c)
            mappedRanges.back().second = std::max (mappedRanges.back().second, c);
        else
            mappedRanges.emplace_back (c, c);
    }
}

QmFallbackTypeface::Route QmFallbackTypeface::routeOf (juce::juce_wchar c) const noexcept
{
    if (c < 256)
        return mappedBelow256.test ((size_t) c) || c < 0x20 || c == 0x7f ? Route::face : Route::standIn;

    const auto after = std::upper_bound (mappedRanges.begin(), mappedRanges.end(), c,
                                         [] (juce::juce_wchar value, const auto& range) { return value < range.first; });

    if (after != mappedRanges.begin() && c <= std::prev (after)->second)
        return Route::face;

    if (juce::CharacterFunctions::isWhitespace (c))
        return Route::face;

    return isInvisibleFormatCharacter (c) ? Route::invisible : Route::standIn;
}

bool QmFallbackTypeface::drawsItself (juce::juce_wchar c) const noexcept
{
    return routeOf (c) == Route::face;
}

bool QmFallbackTypeface::allDrawnByFace (const juce::String& text) const noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (routeOf (t.getAndAdvance()) != Route::face)
            return false;

    return true;
}

template <typename Visit>
void QmFallbackTypeface::forEachRun (const juce::String& text, Visit&& visit) const
{
    auto t = text.getCharPointer();

    while (! t.isEmpty())
    {
        const auto start = t;
        const auto route = routeOf (*t);

        while (! t.isEmpty() && routeOf (*t) == route)
            ++t;

        visit (route, juce::String (start, t));
    }
}

float QmFallbackTypeface::getAscent() const                 { return face->getAscent(); }
float QmFallbackTypeface::getDescent() const                { return face->getDescent(); }
float QmFallbackTypeface::getHeightToPointsFactor() const   { return face->getHeightToPointsFactor(); }
bool QmFallbackTypeface::isHinted() const                   { return face->isHinted(); }

bool QmFallbackTypeface::isSuitableForFont (const juce::Font& font) const
{
    return face->isSuitableForFont (font);
}

float QmFallbackTypeface::getStringWidth (const juce::String& text)
{
    if (allDrawnByFace (text))
        return face->getStringWidth (text);

    float width = 0.0f;
    forEachRun (text,
                [&] (Route route, const juce::String& run)
                {
                    if (route == Route::face)
                        width += face->getStringWidth (run);
                    else if (route == Route::standIn)
                        width += standIn->getStringWidth (run);
                });
    return width;
}

void QmFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    if (allDrawnByFace (text))
    {
        face->getGlyphPositions (text, glyphs, xOffsets);
        return;
    }

    // The runs are laid out one after another; callers pair glyphs with characters, so every
    // character gets one glyph, as each run's typeface gives them.
    float x = 0.0f;
    xOffsets.add (0.0f);

    forEachRun (text,
                [&] (Route route, const juce::String& run)
                {
                    if (route == Route::invisible)
                    {
                        for (int i = 0; i < run.length(); ++i)
                        {
                            glyphs.add (invisibleGlyph);
                            xOffsets.add (x);
                        }
                        return;
                    }

                    juce::Array<int> runGlyphs;
                    juce::Array<float> runOffsets;
                    (route == Route::face ? face : standIn)->getGlyphPositions (run, runGlyphs, runOffsets);

                    for (int i = 0; i < runGlyphs.size(); ++i)
                    {
                        glyphs.add (route == Route::face ? runGlyphs[i] : (runGlyphs[i] | standInGlyph));
                        xOffsets.add (x + runOffsets[i + 1]);
                    }

                    x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
                });
}

bool QmFallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    if (glyphNumber == invisibleGlyph)
    {
        path.clear();
        return true;
    }

    if ((glyphNumber & standInGlyph) != 0)
        return standIn->getOutlineForGlyph (glyphNumber & ~standInGlyph, path);

    return face->getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* QmFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight)
{
    if (glyphNumber == invisibleGlyph)
        return nullptr;

    if ((glyphNumber & standInGlyph) != 0)
        return standIn->getEdgeTableForGlyph (glyphNumber & ~standInGlyph, transform, fontHeight);

    return face->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
