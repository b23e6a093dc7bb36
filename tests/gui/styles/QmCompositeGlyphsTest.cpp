/*
 * Checks that a table of composite glyphs gives equal lists of placed parts one shared number and
 * rebuilds their combined outline from it. Numbers count up from 0 as new lists arrive, so the
 * table's size is also the first number not yet given. Once the table is full a new list gets -1,
 * while lists already in it are still found.
 */
#include "gui/styles/QmCompositeGlyphs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Part = QmCompositeGlyphs::Part;

// A face of two glyphs: a square and a triangle.
struct TwoGlyphs
{
    juce::CustomTypeface face;

    TwoGlyphs()
    {
        juce::Path square, triangle;
        square.addRectangle (0.0f, -0.5f, 0.5f, 0.5f);
        triangle.addTriangle (0.0f, 0.0f, 0.4f, 0.0f, 0.2f, -0.6f);
        face.addGlyph ('s', square, 0.6f);
        face.addGlyph ('t', triangle, 0.5f);
        face.addGlyph (' ', juce::Path(), 0.3f);
    }

    juce::Path outline (int glyph)
    {
        juce::Path path;
        face.getOutlineForGlyph (glyph, path);
        return path;
    }
};
} // namespace

TEST (QmCompositeGlyphs, equalPartsShareANumberAndTheOutlineIsThePartsPlaced)
{
    TwoGlyphs glyphs;
    QmCompositeGlyphs table;

    // A square and, above it to the right, a triangle at half size: a letter and its mark.
    const std::vector<Part> letterWithMark { { &glyphs.face, nullptr, 's', 1.0f, 0.0f, 0.0f },
                                             { &glyphs.face, nullptr, 't', 0.5f, 0.6f, -0.7f } };
    const auto number = table.numberOf (letterWithMark);
    ASSERT_GE (number, 0);
    EXPECT_EQ (table.numberOf (letterWithMark), number);

    auto markElsewhere = letterWithMark;
    markElsewhere[1].x = 0.7f;
    EXPECT_NE (table.numberOf (markElsewhere), number);
    // Two lists, not three: asking again for the first one added nothing.
    EXPECT_EQ (table.size(), 2);

    juce::Path expected = glyphs.outline ('s');
    // Scaling comes before the shift, so the offset is not halved: the triangle's tip at (0.2,
    // -0.6) lands at (0.7, -1.0).
    expected.addPath (glyphs.outline ('t'), juce::AffineTransform::scale (0.5f).translated (0.6f, -0.7f));
    juce::Path outline;
    ASSERT_TRUE (table.getOutline (number, outline));
    EXPECT_EQ (outline, expected);

    const auto at40 = juce::AffineTransform::scale (40.0f).translated (3.0f, 50.0f);
    const std::unique_ptr<juce::EdgeTable> edges (table.getEdgeTable (number, at40));
    ASSERT_NE (edges, nullptr);
    // The outline spans x 0 to 0.8 and y -1 to 0, which at40 takes to about x 3 to 35 and y 10 to
    // 50; the edge table's bounds add a pixel left and right only.
    EXPECT_EQ (edges->getMaximumBounds(), expected.getBoundsTransformed (at40).getSmallestIntegerContainer().expanded (1, 0));

    // Nothing to draw: no edge table; a number the table never gave: no outline.
    const auto blank = table.numberOf ({ { &glyphs.face, nullptr, ' ', 1.0f, 0.0f, 0.0f } });
    EXPECT_EQ (table.getEdgeTable (blank, at40), nullptr);
    EXPECT_FALSE (table.getOutline (table.size(), outline));
    EXPECT_FALSE (table.getOutline (-1, outline));
}

TEST (QmCompositeGlyphs, aFullTableGivesNoNewNumberAndKeepsItsOwn)
{
    TwoGlyphs glyphs;
    QmCompositeGlyphs table;
    const auto partAt = [&] (int i) { return std::vector<Part> { { &glyphs.face, nullptr, 's', 1.0f, (float) i, 0.0f } }; };

    for (int i = 0; i < QmCompositeGlyphs::capacity; ++i)
        ASSERT_EQ (table.numberOf (partAt (i)), i);

    EXPECT_EQ (table.numberOf (partAt (QmCompositeGlyphs::capacity)), -1);
    // Needs a capacity above 1234, as the lookup must find an entry made in the loop.
    EXPECT_EQ (table.numberOf (partAt (1234)), 1234);
    EXPECT_EQ (table.size(), QmCompositeGlyphs::capacity);
}
