/*
 * Checks the lookup of installed fonts by character and by family name. A repeated lookup must
 * give the same pointer, also when two threads ask at once, and a lookup nothing fits must give
 * null. What is found depends on the fonts of the machine, so the tests that need one skip when it
 * is missing. Each test asks its own QmInstalledFaces.
 */
#include "gui/styles/QmInstalledFaces.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct ScriptLetters
{
    const char* script;
    const char* letters; // UTF-8, no white space
};

// Letters of scripts the system's sans (DejaVu Sans) lacks; the test set-up installs fonts with them.
const ScriptLetters scripts[] = {
    { "Japanese", "ベース東京" },
    { "Chinese", "低音合成器" },
    { "Korean", "베이스리드" },
    { "Thai", "เบสหนัก" },
};

juce::juce_wchar firstOf (const char* utf8)
{
    return juce::String::fromUTF8 (utf8)[0];
}

// The path is empty both when the layout gives no glyph and when the glyph has no shape, as for a
// space. That is why the sample letters hold no white space: an empty outline then means a letter
// that would not show.
juce::Path outlineOf (juce::Typeface& face, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

    juce::Path outline;
    if (! glyphs.isEmpty())
        face.getOutlineForGlyph (glyphs.getFirst(), outline);
    return outline;
}
} // namespace

TEST (QmInstalledFaces, eachScriptComesFromOneInstalledFaceThatIsLoadedOnceAndKept)
{
    QmInstalledFaces faces;
    juce::StringArray missing;

    for (const auto& s : scripts)
    {
        SCOPED_TRACE (s.script);
        const auto letters = juce::String::fromUTF8 (s.letters);
        // The first letter picks the face that the remaining letters of the script are held
        // against.
        const auto face = faces.faceFor (letters[0], false);

        if (face == nullptr)
        {
            // A script without a font does not end the test: the others are still checked, and the
            // skip at the end names the missing ones.
            missing.add (s.script);
            continue;
        }

        for (auto t = letters.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            SCOPED_TRACE (juce::String::charToString (c).toStdString());
            EXPECT_EQ (faces.faceFor (c, false), face); // a name stays in one font
            EXPECT_FALSE (outlineOf (*face, c).isEmpty());
        }

        // Asked again after the other letters, which must not have replaced the face.
        EXPECT_EQ (faces.faceFor (letters[0], false), face);
    }

    if (! missing.isEmpty())
        GTEST_SKIP() << "fontconfig finds no installed font for " << missing.joinIntoString (", ");
}

TEST (QmInstalledFaces, lettersNoInstalledFontHasGetNone)
{
    QmInstalledFaces faces;

    // Old Hungarian letters, and an unassigned code point.
    for (juce::juce_wchar c : { 0x10c80, 0x10c81, 0x0378 })
    {
        EXPECT_EQ (faces.faceFor (c, false), nullptr) << std::hex << (int) c;
        EXPECT_EQ (faces.faceFor (c, true), nullptr) << std::hex << (int) c;
    }
}

TEST (QmInstalledFaces, aBoldTextGetsTheFontsBoldCut)
{
    QmInstalledFaces faces;
    const auto thai = firstOf ("ก");
    const auto regular = faces.faceFor (thai, false), bold = faces.faceFor (thai, true);

    if (regular == nullptr)
        GTEST_SKIP() << "fontconfig finds no installed Thai font";

    ASSERT_NE (bold, nullptr);
    // Without this check, a bold face returned for both requests would pass the next one.
    EXPECT_FALSE (regular->getStyle().containsIgnoreCase ("Bold")) << regular->getStyle();
    EXPECT_TRUE (bold->getStyle().containsIgnoreCase ("Bold")) << bold->getStyle();
    EXPECT_EQ (bold->getName(), regular->getName());
}

TEST (QmInstalledFaces, threadsAskingAtOnceGetOneFace)
{
    QmInstalledFaces faces;
    const auto c = firstOf ("東");

    // Each thread writes its own pointer and both are read after the joins, so the threads share
    // nothing but the lookup under test.
    juce::Typeface::Ptr first, second;
    std::thread a ([&] { first = faces.faceFor (c, false); });
    std::thread b ([&] { second = faces.faceFor (c, false); });
    a.join();
    b.join();

    if (first == nullptr)
        GTEST_SKIP() << "fontconfig finds no installed font with Han letters";

    // Also fails when the second thread got null, since the first is known to have a face here.
    EXPECT_EQ (first, second);
}

// The stand-in read from its file, to be shaped: the family in the style asked for, one face
// however often asked, and none for a family fontconfig would stand another font in for.
TEST (QmInstalledFaces, aFamilyInAStyleIsReadFromItsFileOnce)
{
    QmInstalledFaces faces;
    const auto book = faces.faceOfFamily ("DejaVu Sans", "Book"), bold = faces.faceOfFamily ("DejaVu Sans", "Bold");

    if (book == nullptr)
        GTEST_SKIP() << "fontconfig finds no DejaVu Sans (fonts-dejavu-core)";

    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (book->getName(), "DejaVu Sans");
    EXPECT_EQ (book->getStyle(), "Book");
    EXPECT_EQ (bold->getStyle(), "Bold");
    EXPECT_EQ (faces.faceOfFamily ("DejaVu Sans", "Book"), book);
    EXPECT_NE (book->getShapingFont(), nullptr);

    EXPECT_EQ (faces.faceOfFamily ("No Such Family Here", "Regular"), nullptr);
}
