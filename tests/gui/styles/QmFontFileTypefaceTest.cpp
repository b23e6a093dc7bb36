/*
 * Compares a typeface read straight from a font file with the framework's typeface for the same
 * installed font, by name, ascent, advance widths and outline bounds. The tests on installed fonts
 * skip when their file is absent, because the paths are those of Linux font packages. The test of
 * unusable input writes what it needs into a temporary folder, so it runs without them.
 */
#include "gui/styles/QmFontFileTypeface.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
const juce::File dejaVuSans ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");   // fonts-dejavu-core
const juce::File microHei ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");      // fonts-wqy-microhei

// Lays the character out and measures the outline of its first glyph. An empty layout is not
// checked for, so pass characters the face maps.
juce::Rectangle<float> boundsOf (juce::Typeface& face, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

    juce::Path outline;
    face.getOutlineForGlyph (glyphs.getFirst(), outline);
    return outline.getBounds();
}
} // namespace

// Read from the file, a face measures and draws as the framework's own reading of that file.
TEST (QmFontFileTypeface, aFaceReadFromItsFileDrawsAsTheFrameworksFaceOfIt)
{
    if (! dejaVuSans.existsAsFile())
        GTEST_SKIP() << "no " << dejaVuSans.getFullPathName();

    const auto face = QmFontFileTypeface::open (dejaVuSans, 0);
    ASSERT_NE (face, nullptr);
    const auto framework = juce::Typeface::createSystemTypefaceFor (juce::Font ("DejaVu Sans", "Book", 12.0f));
    // Asked for a family it lacks, the framework may answer with another font. Checking the name
    // first keeps the numbers below from being compared with the wrong face.
    ASSERT_EQ (framework->getName(), "DejaVu Sans");
    EXPECT_EQ (face->getName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ (face->getAscent(), framework->getAscent());

    // Letters with straight, curved and cut-out outlines, and one below the baseline.
    for (const auto* utf8 : { "H", "g", "Ж", "Ω", "ß", "@" })
    {
        const auto c = juce::String::fromUTF8 (utf8)[0];
        SCOPED_TRACE (utf8);
        EXPECT_TRUE (face->draws (c));
        EXPECT_FLOAT_EQ (face->getStringWidth (juce::String::charToString (c)),
                         framework->getStringWidth (juce::String::charToString (c)));

        const auto ours = boundsOf (*face, c), theirs = boundsOf (*framework, c);
        // Two empty outlines would agree on all four edges, so that case is ruled out first.
        EXPECT_FALSE (ours.isEmpty());
        EXPECT_NEAR (ours.getX(), theirs.getX(), 1.0e-4f);
        EXPECT_NEAR (ours.getY(), theirs.getY(), 1.0e-4f);
        EXPECT_NEAR (ours.getRight(), theirs.getRight(), 1.0e-4f);
        EXPECT_NEAR (ours.getBottom(), theirs.getBottom(), 1.0e-4f);
    }

    EXPECT_FALSE (face->draws (0x3042)); // no kana in DejaVu Sans
}

// A collection holds several faces; the index chooses one.
TEST (QmFontFileTypeface, theFaceIndexChoosesTheFaceOfACollection)
{
    if (! microHei.existsAsFile())
        GTEST_SKIP() << "no " << microHei.getFullPathName();

    const auto first = QmFontFileTypeface::open (microHei, 0), second = QmFontFileTypeface::open (microHei, 1);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getName(), "WenQuanYi Micro Hei");
    EXPECT_EQ (second->getName(), "WenQuanYi Micro Hei Mono");
    EXPECT_TRUE (first->draws (0x6771)); // 東
    // Indices 0 and 1 gave faces above; 2 is past the end and must give null, not wrap round.
    EXPECT_EQ (QmFontFileTypeface::open (microHei, 2), nullptr);
}

TEST (QmFontFileTypeface, aFileThatIsNoFontGivesNoFace)
{
    qmtest::TempFolder folder ("qm-fonts");
    const auto text = folder.dir().getChildFile ("notes.ttf");
    ASSERT_TRUE (text.replaceWithText ("not a font at all"));

    // Wrong content, a missing path and a folder in place of a file all end in a null pointer.
    EXPECT_EQ (QmFontFileTypeface::open (text, 0), nullptr);
    EXPECT_EQ (QmFontFileTypeface::open (folder.dir().getChildFile ("missing.ttf"), 0), nullptr);
    EXPECT_EQ (QmFontFileTypeface::open (folder.dir(), 0), nullptr);
}
