#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmFallbackTypeface.h"

#include <gtest/gtest.h>

namespace
{
// A code point no font maps: every typeface draws its missing-glyph mark for it.
constexpr juce::juce_wchar unmapped = 0x10fffd;

juce::Path outlineOf (juce::Typeface& typeface, int glyph)
{
    juce::Path path;
    typeface.getOutlineForGlyph (glyph, path);
    return path;
}

// The outline of each character's glyph as a font of the name lays the text out.
std::vector<juce::Path> drawnOutlines (const juce::String& typefaceName, const juce::String& text)
{
    const juce::Font font (typefaceName, 20.0f, juce::Font::plain);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, glyphs, offsets);

    std::vector<juce::Path> outlines;
    for (auto glyph : glyphs)
        outlines.push_back (outlineOf (*font.getTypefacePtr(), glyph));
    return outlines;
}

QmFallbackTypeface& fallbackOf (const juce::String& typefaceName)
{
    auto* typeface = dynamic_cast<QmFallbackTypeface*> (juce::Font (typefaceName, 20.0f, juce::Font::plain).getTypefacePtr().get());
    if (typeface == nullptr)
        throw std::runtime_error ("not an embedded face");
    return *typeface;
}

struct Letters
{
    const char* typefaceName;
    const char* text; // UTF-8, no white space
};

// Letters of each face's published character sets: latin, latin-ext, Vietnamese (Asap) and
// Gujarati (Mogra).
const Letters embeddedLetters[] = {
    { "Regular", "ščžŁóźőŞıĂđĘęŘřŮůĳœŒßẞ" },
    { "Regular", "ViệtNamữờỹẠặƯơ" },
    { "Medium", "ščžŁóźőŞıĂđViệtNamữ" },
    { "SemiBold", "ščžŁóźőŞıĂđViệtNamữ" },
    { "Bold", "ščžŁóźőŞıĂđViệtNamữ" },
    { "Logo", "ščžŁóźőŞıĂđગુજરાતી" },
    { "Numb", "ŁłŒœŠšŸŽžıÀéñ" }, // the whole of its latin-ext set is these few
};

TEST (QmFallbackTypeface, lettersOfTheEmbeddedCharacterSetsDrawInTheFaceItself)
{
    QmDefaultLookAndFeelHolder defaultLook;

    for (const auto& letters : embeddedLetters)
    {
        const auto text = juce::String::fromUTF8 (letters.text);
        SCOPED_TRACE (std::string (letters.typefaceName) + " " + letters.text);

        auto& typeface = fallbackOf (letters.typefaceName);
        auto& face = *typeface.getFace();
        const auto missing = outlineOf (face, unmapped);
        const auto drawn = drawnOutlines (letters.typefaceName, text);
        ASSERT_EQ ((int) drawn.size(), text.length());

        for (int i = 0; i < text.length(); ++i)
        {
            SCOPED_TRACE (juce::String::charToString (text[i]).toStdString());
            EXPECT_FALSE (drawn[(size_t) i].isEmpty());
            EXPECT_NE (drawn[(size_t) i], missing);
            EXPECT_EQ (drawn[(size_t) i], outlineOf (face, (int) text[i]));
        }
    }
}

TEST (QmFallbackTypeface, charactersNoEmbeddedFaceHoldsDrawInTheSystemSans)
{
    QmDefaultLookAndFeelHolder defaultLook;

    // Cyrillic, Greek and Armenian: the stand-in (DejaVu Sans, which the set-up installs) has them all.
    const auto foreign = juce::String::fromUTF8 ("ПриветЖъΑλφαβητοԱբ");

    for (const auto* name : { "Regular", "Medium", "SemiBold", "Bold", "Logo", "Numb" })
    {
        SCOPED_TRACE (name);
        auto& typeface = fallbackOf (name);
        auto& face = *typeface.getFace();
        auto& standIn = *typeface.getStandIn();
        const auto boxes = { outlineOf (face, unmapped), outlineOf (standIn, unmapped) };

        const auto drawn = drawnOutlines (name, foreign);
        ASSERT_EQ ((int) drawn.size(), foreign.length());

        for (int i = 0; i < foreign.length(); ++i)
        {
            SCOPED_TRACE (juce::String::charToString (foreign[i]).toStdString());
            EXPECT_FALSE (drawn[(size_t) i].isEmpty());
            for (const auto& box : boxes)
                EXPECT_NE (drawn[(size_t) i], box);
        }
    }

    // The bold faces borrow the bold cut of the system sans, the others its upright book cut
    // (not whichever style the font list happens to name first).
    const auto boldStyle = fallbackOf ("Bold").getStandIn()->getStyle();
    const auto regularStyle = fallbackOf ("Regular").getStandIn()->getStyle();
    EXPECT_TRUE (boldStyle.containsIgnoreCase ("Bold")) << boldStyle;
    for (const auto* other : { "Bold", "Light", "Oblique", "Italic" })
        EXPECT_FALSE (regularStyle.containsIgnoreCase (other)) << regularStyle;
    EXPECT_EQ (fallbackOf ("SemiBold").getStandIn(), fallbackOf ("Bold").getStandIn());
    EXPECT_EQ (fallbackOf ("Logo").getStandIn(), fallbackOf ("Regular").getStandIn());
}

TEST (QmFallbackTypeface, mixedTextKeepsTheFaceLayoutForItsOwnLettersAndAddsTheBorrowedWidths)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto& typeface = fallbackOf ("Medium");
    auto& face = *typeface.getFace();
    auto& standIn = *typeface.getStandIn();

    const auto latin = juce::String ("Bass Lead ");
    const auto cyrillic = juce::String::fromUTF8 ("Бас");
    const auto tail = juce::String::fromUTF8 (" 2 ščž");

    juce::Array<int> glyphs, faceGlyphs;
    juce::Array<float> offsets, faceOffsets;
    typeface.getGlyphPositions (latin + cyrillic + tail, glyphs, offsets);
    face.getGlyphPositions (latin, faceGlyphs, faceOffsets);

    ASSERT_EQ (glyphs.size(), (latin + cyrillic + tail).length());
    ASSERT_EQ (offsets.size(), glyphs.size() + 1);

    for (int i = 0; i < latin.length(); ++i)
    {
        EXPECT_EQ (glyphs[i], faceGlyphs[i]);
        EXPECT_FLOAT_EQ (offsets[i + 1], faceOffsets[i + 1]);
    }

    const auto latinWidth = face.getStringWidth (latin), cyrillicWidth = standIn.getStringWidth (cyrillic);
    EXPECT_NEAR (offsets[latin.length() + cyrillic.length()], latinWidth + cyrillicWidth, 1.0e-5f);
    EXPECT_NEAR (offsets.getLast(), latinWidth + cyrillicWidth + face.getStringWidth (tail), 1.0e-5f);
    EXPECT_NEAR (typeface.getStringWidth (latin + cyrillic + tail), offsets.getLast(), 1.0e-5f);

    for (int i = 0; i < glyphs.size(); ++i)
        for (int j = i + 1; j < glyphs.size(); ++j)
            if ((latin + cyrillic + tail)[i] != (latin + cyrillic + tail)[j])
                EXPECT_NE (glyphs[i], glyphs[j]) << "glyphs of two characters would draw the same";

    // Text the face holds entirely is the face's own layout, unchanged.
    const juce::String ascii ("Sub Bass 01 <>");
    EXPECT_EQ (typeface.getStringWidth (ascii), face.getStringWidth (ascii));
}

TEST (QmFallbackTypeface, invisibleFormatCharactersTakeNoRoomAndDrawNothing)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto& typeface = fallbackOf ("Regular");

    // A heart with the emoji variation selector, and two words joined by a zero-width joiner.
    for (const auto* utf8 : { "A\xe2\x9d\xa4\xef\xb8\x8f", "Ab\xe2\x80\x8d" "cd" })
    {
        const auto text = juce::String::fromUTF8 (utf8);
        const auto visible = text.removeCharacters (juce::String::charToString (0xfe0f) + juce::String::charToString (0x200d));
        SCOPED_TRACE (utf8);

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (text, glyphs, offsets);
        ASSERT_EQ (glyphs.size(), text.length());

        for (int i = 0; i < text.length(); ++i)
            if (! visible.containsChar (text[i]))
            {
                EXPECT_TRUE (outlineOf (typeface, glyphs[i]).isEmpty());
                EXPECT_EQ (typeface.getEdgeTableForGlyph (glyphs[i], {}, 20.0f), nullptr);
                EXPECT_FLOAT_EQ (offsets[i + 1], offsets[i]);
            }

        EXPECT_FLOAT_EQ (typeface.getStringWidth (text), typeface.getStringWidth (visible));
    }
}
} // namespace
