/*
 * Checks how typeface names lead to the embedded faces, both directly and through a juce::Font
 * resolved by the default look-and-feel. Faces are held as shared objects, so the tests compare
 * typeface pointers and not just names. A separate load call parses anew, and font data that
 * cannot be read yields a usable substitute instead of null.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmEmbeddedTypefaces.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct NamedFace
{
    const char* typefaceName;
    const char* family;
    const char* style;
};

// The face that a font of each typeface name draws in, through the default look-and-feel.
TEST (QmEmbeddedTypefaces, everyTypefaceNameDrawsInItsEmbeddedFace)
{
    QmDefaultLookAndFeelHolder defaultLook;

    // Names match by case: "Medium" has a face of its own, while "medium" gets the regular one, as
    // do "Thin", "Light" and "Italic".
    const NamedFace cases[] = {
        { "Thin", "Asap", "Regular" },
        { "Light", "Asap", "Regular" },
        { "Regular", "Asap", "Regular" },
        { "medium", "Asap", "Regular" },
        { "Italic", "Asap", "Regular" },
        { "<Sans-Serif>", "Asap", "Regular" },
        { "Medium", "Asap Medium", "Regular" },
        { "SemiBold", "Asap SemiBold", "Regular" },
        { "Bold", "Asap", "Bold" },
        { "Black", "Asap", "Bold" },
        { "Logo", "Mogra", "Regular" },
        { "Numb", "Chelsea Market", "Regular" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typefaceName);
        // Bold is asked for in every case, yet "Regular" must still give the Regular style: the
        // name alone picks the face.
        const auto typeface = juce::Font (c.typefaceName, 14.0f, juce::Font::bold).getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), c.family);
        EXPECT_EQ (typeface->getStyle(), c.style);
        EXPECT_EQ (typeface, QmEmbeddedTypefaces::forName (c.typefaceName));
    }

    EXPECT_EQ (juce::Font().getTypefacePtr(), getRegFont());
    EXPECT_EQ (juce::Font ("Bold", 10.0f, juce::Font::plain).getTypefacePtr(), getBoldFont());
}

TEST (QmEmbeddedTypefaces, facesAreParsedOnceAlsoWhenThreadsAskAtOnce)
{
    using Face = QmEmbeddedTypefaces::Face;

    for (auto face : { Face::asapRegular, Face::asapMedium, Face::asapSemiBold, Face::asapBold, Face::mogra, Face::chelseaMarket })
    {
        // Each thread writes its own pointer, and both are read only after the joins, so the only
        // state the threads share is inside get.
        juce::Typeface::Ptr first, second;
        std::thread a ([&] { first = QmEmbeddedTypefaces::get (face); });
        std::thread b ([&] { second = QmEmbeddedTypefaces::get (face); });
        a.join();
        b.join();

        ASSERT_NE (first, nullptr);
        EXPECT_EQ (first, second);
        EXPECT_EQ (first, QmEmbeddedTypefaces::get (face));
        EXPECT_NE (first, QmEmbeddedTypefaces::load (face)); // a fresh parse is another object
    }
}

TEST (QmEmbeddedTypefaces, unreadableFontDataFallsBackToTheDefaultSans)
{
    const char garbage[] = "not a font at all";
    const auto fallback = QmEmbeddedTypefaces::loadOrFallback (garbage, sizeof (garbage));
    ASSERT_NE (fallback, nullptr);
    EXPECT_TRUE (fallback->getName().isNotEmpty());

    // It still has glyphs: text drawn in it does not vanish.
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    fallback->getGlyphPositions ("A", glyphs, offsets);
    // Stops the test if no glyph came back, since glyphs[0] of an empty juce::Array reads as 0 and
    // the outline check would then look at an unrelated glyph.
    ASSERT_EQ (glyphs.size(), 1);

    juce::Path outline;
    fallback->getOutlineForGlyph (glyphs[0], outline);
    EXPECT_FALSE (outline.isEmpty());

    EXPECT_NE (QmEmbeddedTypefaces::loadOrFallback (nullptr, 0), nullptr);
}
} // namespace
