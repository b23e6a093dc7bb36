#pragma once

#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmTextShaper.h"

#include "GlyphRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qmtest
{
// Names too long for their fields that mix directions: "Bass" and a long Hebrew name, read left
// to right, and a Hebrew word and a long Latin name, read right to left. The words cut are the
// ones after the first word.
inline juce::StringArray cutMixedNames()
{
    auto hebrew = juce::String::fromUTF8 ("ראשון");
    for (int i = 0; i < 16; ++i)
        hebrew << juce::String::fromUTF8 (" שלום עולם");
    hebrew << juce::String::fromUTF8 (" אחרון");

    juce::String latin ("First Bass Lead");
    for (int i = 0; i < 30; ++i)
        latin << " long";

    return { "Bass " + hebrew, juce::String::fromUTF8 ("שלום ") + latin };
}

// Names read right to left too long for their fields, as long as a file name may be: a Hebrew
// name of about 120 letters and an Arabic one of about 100, each of words after its first one.
inline juce::StringArray cutRightToLeftNames()
{
    auto hebrew = juce::String::fromUTF8 ("ראשון");
    for (int i = 0; i < 11; ++i)
        hebrew << juce::String::fromUTF8 (" שלום עולם");
    hebrew << juce::String::fromUTF8 (" אחרון");

    auto arabic = juce::String::fromUTF8 ("أول");
    for (int i = 0; i < 10; ++i)
        arabic << juce::String::fromUTF8 (" سلام عالم");
    arabic << juce::String::fromUTF8 (" أخير");

    return { hebrew, arabic };
}

// The ellipsis of a cut name as drawn, found in the glyphs' outlines (a glyph may draw several
// letters, or a letter and a dot): the contours the size of the full stop's, standing on the
// baseline as it does, and the span of every other contour on either side of them. The glyphs
// were drawn at the scale given (origins in its pixels, fonts in the units before it).
struct DrawnEllipsis
{
    int dots = 0;
    juce::Range<float> ellipsis, left, right; // left and right: of the other contours, either side
};

inline DrawnEllipsis findDrawnEllipsis (const RecordedPaint& drawn, float scale)
{
    DrawnEllipsis found;
    if (drawn.glyphs.empty())
        return found;

    // The bounds of each contour of a glyph, at height 1 with the font's horizontal scale.
    const auto contoursOf = [] (const juce::Font& font, int glyph)
    {
        juce::Path outline;
        font.getTypefacePtr()->getOutlineForGlyph (glyph, outline);
        outline.applyTransform (juce::AffineTransform::scale (font.getHorizontalScale(), 1.0f));

        using Element = juce::Path::Iterator;
        std::vector<juce::Rectangle<float>> contours;
        for (Element i (outline); i.next();)
        {
            if (i.elementType == Element::closePath || (contours.empty() && i.elementType != Element::startNewSubPath))
                continue;
            if (i.elementType == Element::startNewSubPath)
                contours.emplace_back (i.x1, i.y1, 0.0f, 0.0f);

            const auto points = i.elementType == Element::cubicTo ? 3 : i.elementType == Element::quadraticTo ? 2 : 1;
            const float xs[] = { i.x1, i.x2, i.x3 }, ys[] = { i.y1, i.y2, i.y3 };
            auto& c = contours.back();
            for (int k = 0; k < points; ++k)
                c = juce::Rectangle<float>::leftTopRightBottom (std::min (c.getX(), xs[k]), std::min (c.getY(), ys[k]),
                                                                std::max (c.getRight(), xs[k]), std::max (c.getBottom(), ys[k]));
        }
        return contours;
    };

    const auto font = drawn.font();
    const auto stop = contoursOf (font, glyphNumbersOf (font, ".").front());
    if (stop.size() != 1)
        return found;

    const auto matches = [&] (juce::Rectangle<float> c)
    {
        const auto near = [] (float a, float b, float by) { return std::abs (a - b) <= by; };
        const auto& dot = stop.front();
        return near (c.getWidth(), dot.getWidth(), 0.1f * dot.getWidth()) && near (c.getHeight(), dot.getHeight(), 0.1f * dot.getHeight())
               && near (c.getBottom(), dot.getBottom(), 0.1f * dot.getHeight());
    };

    std::vector<std::pair<juce::Range<float>, bool>> placed; // each contour's span on the line, and whether it is a dot
    for (const auto& glyph : drawn.glyphs)
    {
        if (glyph.glyph == QmFallbackTypeface::invisibleGlyph)
            continue;

        const auto height = glyph.font.getHeight();
        for (const auto& c : contoursOf (glyph.font, glyph.glyph))
        {
            const auto x = glyph.origin.x / scale;
            placed.push_back ({ { x + c.getX() * height, x + c.getRight() * height }, matches (c) });
        }
    }

    for (const auto& [span, dot] : placed)
        if (dot)
        {
            found.ellipsis = found.dots++ == 0 ? span : found.ellipsis.getUnionWith (span);
        }

    for (const auto& [span, dot] : placed)
    {
        if (dot || found.dots == 0)
            continue;
        auto& side = span.getEnd() <= found.ellipsis.getStart() ? found.left : found.right;
        side = side.isEmpty() ? span : side.getUnionWith (span);
    }

    return found;
}

// The ellipsis drawn where the name was cut: one, with letters on both sides of it, the first
// word alone on the side it is read from.
inline void expectTheEllipsisAtTheCut (const RecordedPaint& drawn, const juce::String& name, float scale = 1.0f)
{
    const auto found = findDrawnEllipsis (drawn, scale);
    ASSERT_EQ (found.dots, 3) << "one ellipsis";
    ASSERT_FALSE (found.left.isEmpty() || found.right.isEmpty()) << "letters on both sides of the ellipsis, not at an end of the line";

    const auto firstWord = QmTextShaper::readsRightToLeft (name) ? found.right : found.left;
    const auto rest = QmTextShaper::readsRightToLeft (name) ? found.left : found.right;
    EXPECT_LT (firstWord.getLength(), rest.getLength() / 3.0f) << "the first word alone beside it, the words cut on the other side";
}

// The first letter of the name written right to left drawn rightmost: the run of such letters
// that it starts, read from the right, lost nothing there (a cut at the right end would drop it).
inline void expectTheFirstRightToLeftLetterRightmost (const RecordedPaint& drawn, const juce::String& name)
{
    juce::String first;
    for (auto t = name.getCharPointer(); ! t.isEmpty() && first.isEmpty();)
        if (const auto c = juce::String::charToString (t.getAndAdvance()); QmTextShaper::readsRightToLeft (c))
            first = c;
    ASSERT_TRUE (first.isNotEmpty()) << "the name holds no letter written right to left";

    const DrawnGlyph* rightmost = nullptr;
    for (const auto& glyph : drawn.glyphs)
        if (glyph.glyph != QmFallbackTypeface::invisibleGlyph && (rightmost == nullptr || glyph.origin.x > rightmost->origin.x))
            rightmost = &glyph;

    const auto expected = glyphNumbersOf (drawn.font(), first);
    ASSERT_FALSE (expected.empty());
    ASSERT_NE (rightmost, nullptr);
    EXPECT_EQ (rightmost->glyph, expected.front()) << "the first letter written right to left at the right end, where it is read from";
}

// The ellipsis of a name read right to left cut at its end: at the left of the line, where a
// reader of it stops, with the letters kept to its right, the name's first letter rightmost.
inline void expectTheEllipsisLeftOfTheStart (const RecordedPaint& drawn, const juce::String& name, float scale = 1.0f)
{
    const auto found = findDrawnEllipsis (drawn, scale);
    ASSERT_EQ (found.dots, 3) << "one ellipsis";
    EXPECT_TRUE (found.left.isEmpty() && ! found.right.isEmpty()) << "the ellipsis at the left of the letters kept, not at the right";
    expectTheFirstRightToLeftLetterRightmost (drawn, name);
}
} // namespace qmtest
