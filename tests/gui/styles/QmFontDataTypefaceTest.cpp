#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmFontDataTypeface.h"

#include "GlyphLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Face = QmEmbeddedTypefaces::Face;

const juce::File fontFolder = juce::File (QM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("assets/fonts");

struct EmbeddedFile
{
    Face face;
    const char* file;
};

const EmbeddedFile embeddedFiles[] = {
    { Face::asapRegular, "asap-400-normal.woff" },   { Face::asapMedium, "asap-500-normal.woff" },
    { Face::asapSemiBold, "asap-600-normal.woff" },  { Face::asapBold, "asap-700-normal.woff" },
    { Face::mogra, "mogra-400-normal.woff" },        { Face::chelseaMarket, "chelsea-market-400-normal.woff" },
};

QmFontDataTypeface& dataFaceOf (Face face)
{
    auto* fallback = dynamic_cast<QmFallbackTypeface*> (QmEmbeddedTypefaces::get (face).get());
    auto* data = fallback != nullptr ? dynamic_cast<QmFontDataTypeface*> (fallback->getFace().get()) : nullptr;

    if (data == nullptr)
        throw std::runtime_error ("the embedded face is not read from its data");

    return *data;
}

using qmtest::layOut;

juce::Path outlineOf (juce::Typeface& typeface, juce::juce_wchar c)
{
    const auto layout = layOut (typeface, juce::String::charToString (c));
    juce::Path outline;

    if (! layout.glyphs.isEmpty())
        typeface.getOutlineForGlyph (layout.glyphs.getFirst(), outline);

    return outline;
}

// Every character the face maps (below `below`) with the framework's outline and advance,
// every pair of printable ASCII characters both ways round with its kerning, the metrics and
// the names.
void expectDrawsAsTheFramework (QmFontDataTypeface& ours, juce::Typeface& theirs, juce::juce_wchar below = 0x110000)
{
    EXPECT_EQ (ours.getName(), theirs.getName());
    EXPECT_EQ (ours.getStyle(), theirs.getStyle());
    EXPECT_EQ (ours.getAscent(), theirs.getAscent());
    EXPECT_EQ (ours.getDescent(), theirs.getDescent());

    const auto characters = ours.mappedCharacters();
    ASSERT_GT (characters.size(), 200u);
    int differentOutlines = 0;

    for (auto c : characters)
    {
        if (c >= below)
            continue;

        const auto text = juce::String::charToString (c);
        EXPECT_EQ (ours.getStringWidth (text), theirs.getStringWidth (text)) << "U+" << juce::String::toHexString ((int) c);

        if (outlineOf (ours, c) != outlineOf (theirs, c) && ++differentOutlines <= 5)
            ADD_FAILURE() << "the outline of U+" << juce::String::toHexString ((int) c) << " differs";
    }

    EXPECT_EQ (differentOutlines, 0) << "characters whose outline differs";

    for (juce::juce_wchar left = 0x21; left < 0x7f; ++left)
    {
        juce::String pairs;
        for (juce::juce_wchar right = 0x20; right < 0x7f; ++right)
            pairs << juce::String::charToString (left) << juce::String::charToString (right);

        const auto placesIn = [&pairs] (juce::Typeface& typeface)
        {
            const auto offsets = layOut (typeface, pairs).offsets;
            return std::vector<float> (offsets.begin(), offsets.end());
        };
        EXPECT_EQ (placesIn (ours), placesIn (theirs))
            << "the places of the pairs that start with " << juce::String::charToString (left);
    }

    // A character no face maps: the face's missing-glyph mark, as in the framework's face.
    EXPECT_EQ (outlineOf (ours, 0x10fffd), outlineOf (theirs, 0x10fffd));
}
} // namespace

// The embedded faces draw point for point as the framework's own FreeType typeface reads the
// font files the build embeds: text draws as it did when the framework read them, before they
// were read without its font list.
TEST (QmFontDataTypeface, embeddedFacesDrawAsTheFrameworkReadsTheirFontFiles)
{
    for (const auto& embedded : embeddedFiles)
    {
        SCOPED_TRACE (embedded.file);
        juce::MemoryBlock file;
        ASSERT_TRUE (fontFolder.getChildFile (embedded.file).loadFileAsData (file)) << fontFolder.getFullPathName();

        const auto theirs = juce::Typeface::createSystemTypefaceFor (file.getData(), file.getSize());
        ASSERT_NE (theirs, nullptr);
        expectDrawsAsTheFramework (dataFaceOf (embedded.face), *theirs);
    }
}

// The embedded faces are TrueType outlines without kerning; a font with kerning pairs and one
// of cubic (CFF) outlines read from memory draw as the framework reads them too.
TEST (QmFontDataTypeface, fontDataWithKerningOrCubicOutlinesDrawsAsTheFrameworkReadsIt)
{
    const char* const files[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",   // kerning (fonts-dejavu-core)
        "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", // CFF (fonts-urw-base35)
    };

    int read = 0;

    for (const auto* path : files)
    {
        SCOPED_TRACE (path);
        juce::MemoryBlock file;
        if (! juce::File (path).loadFileAsData (file))
            continue;

        ++read;
        const auto ours = QmFontDataTypeface::open (file.getData(), file.getSize());
        const auto theirs = juce::Typeface::createSystemTypefaceFor (file.getData(), file.getSize());
        ASSERT_NE (ours, nullptr);
        expectDrawsAsTheFramework (*ours, *theirs, 0x0250); // Latin: each glyph's kerning walks the whole map
    }

    if (read == 0)
        GTEST_SKIP() << "neither " << files[0] << " nor " << files[1] << " is installed";
}

TEST (QmFontDataTypeface, dataThatHoldsNoFaceGivesNone)
{
    const char text[] = "not a font at all";
    EXPECT_EQ (QmFontDataTypeface::open (text, sizeof (text)), nullptr);
    EXPECT_EQ (QmFontDataTypeface::open (nullptr, 0), nullptr);

    // A font file cut short.
    juce::MemoryBlock file;
    ASSERT_TRUE (fontFolder.getChildFile ("asap-400-normal.woff").loadFileAsData (file));
    EXPECT_EQ (QmFontDataTypeface::open (file.getData(), 600), nullptr);
}
