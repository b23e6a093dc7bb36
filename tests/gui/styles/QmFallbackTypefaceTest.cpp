#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include "GlyphLayout.h"
#include "ShapedGlyphOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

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

namespace
{
// A stand-in for an installed font: one square per character it has, each of its own size so
// that a glyph shows which face and character drew it.
struct InstalledFace
{
    std::vector<juce::juce_wchar> characters;
    float scale; // to the embedded face's em
    juce::Typeface::Ptr face = makeFace (characters);

    static juce::Typeface::Ptr makeFace (const std::vector<juce::juce_wchar>& characters)
    {
        auto* face = new juce::CustomTypeface();
        float size = 0.3f;
        for (auto c : characters)
        {
            juce::Path square;
            square.addRectangle (0.0f, -size, size, size);
            face->addGlyph (c, square, size + 0.1f);
            size += 0.05f;
        }
        return face;
    }
};

// The Regular face and its stand-in, given installed faces through a finder that notes what it
// is asked.
struct WithInstalledFaces
{
    InstalledFace japanese { { 0x30d9, 0x30fc, 0x30b9 }, 1.0f }; // ベース
    InstalledFace thai { { 0x0e40, 0x0e1a, 0x0e2a }, 1.5f };     // เบส, a font with a small em
    std::vector<juce::juce_wchar> asked;
    QmFallbackTypeface& regular = fallbackOf ("Regular");

    juce::Typeface::Ptr make (bool withFinder)
    {
        std::vector<juce::juce_wchar> latin;
        for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
            latin.push_back (c);

        QmFallbackTypeface::InstalledFaceFinder finder = [this] (juce::juce_wchar c) -> QmFallbackTypeface::InstalledFace
        {
            asked.push_back (c);
            for (const auto* installed : { &japanese, &thai })
                if (std::find (installed->characters.begin(), installed->characters.end(), c) != installed->characters.end())
                    return { installed->face, installed->scale };
            return {};
        };

        return new QmFallbackTypeface (regular.getFace(), latin, regular.getStandIn(), withFinder ? finder : nullptr);
    }
};

using qmtest::LaidOut;
using qmtest::layOut;

// Old Hungarian letters: no installed face here has them, nor the stand-in.
const auto unfound = juce::String::charToString (0x10c80) + juce::String::charToString (0x10c81);
} // namespace

TEST (QmFallbackTypeface, lettersTheStandInLacksDrawInTheInstalledFaceThatHasThem)
{
    QmDefaultLookAndFeelHolder defaultLook;
    WithInstalledFaces fixture;
    const auto typeface = fixture.make (true);
    auto& standIn = *fixture.regular.getStandIn();

    const auto japanese = juce::String::fromUTF8 ("ベース"), thai = juce::String::fromUTF8 ("เบส");
    const auto text = "Pad " + japanese + juce::String::fromUTF8 (" Жx") + thai + unfound;
    const auto l = layOut (*typeface, text);
    ASSERT_EQ (l.glyphs.size(), text.length());

    const auto standInBox = outlineOf (standIn, unmapped);
    const auto japaneseAt = text.indexOf (japanese), thaiAt = text.indexOf (thai), unfoundAt = text.indexOf (unfound);

    struct Expected
    {
        int at;
        const InstalledFace& by;
        juce::String letters;
    };

    for (const auto& e : { Expected { japaneseAt, fixture.japanese, japanese }, Expected { thaiAt, fixture.thai, thai } })
    {
        // Each letter in its face's outline at the embedded face's em, the run as wide as that
        // face lays it out at that size; drawn where the outline says.
        for (int i = 0; i < e.letters.length(); ++i)
        {
            const auto glyph = l.glyphs[e.at + i];
            const auto own = outlineOf (*e.by.face, (int) e.letters[i]);
            auto sized = own;
            sized.applyTransform (juce::AffineTransform::scale (e.by.scale));
            EXPECT_EQ (outlineOf (*typeface, glyph), sized) << e.letters;

            const std::unique_ptr<juce::EdgeTable> edges (typeface->getEdgeTableForGlyph (glyph, juce::AffineTransform::scale (40.0f), 40.0f));
            ASSERT_NE (edges, nullptr);
            EXPECT_EQ (edges->getMaximumBounds(), own.getBounds().transformedBy (juce::AffineTransform::scale (40.0f * e.by.scale))
                                                     .getSmallestIntegerContainer().expanded (1, 0));
        }

        EXPECT_NEAR (l.offsets[e.at + e.letters.length()] - l.offsets[e.at], e.by.face->getStringWidth (e.letters) * e.by.scale, 1.0e-5f);
    }

    // What the stand-in has stays with it; what no face has keeps the stand-in's box.
    const auto zhe = text.indexOf (juce::String::fromUTF8 ("Ж"));
    EXPECT_EQ (outlineOf (*typeface, l.glyphs[zhe]), outlineOf (standIn, (int) text[zhe]));
    EXPECT_NE (outlineOf (*typeface, l.glyphs[zhe]), standInBox);
    for (int i = 0; i < unfound.length(); ++i)
        EXPECT_EQ (outlineOf (*typeface, l.glyphs[unfoundAt + i]), standInBox);

    // Measuring follows the same runs as drawing.
    EXPECT_NEAR (typeface->getStringWidth (text), l.offsets.getLast(), 1.0e-5f);

    // Only the letters the stand-in lacks were looked for, each once however often it is laid out.
    layOut (*typeface, text);
    typeface->getStringWidth (text);
    auto asked = fixture.asked;
    std::sort (asked.begin(), asked.end());
    const auto lacked = japanese + thai + unfound;
    std::vector<juce::juce_wchar> expected;
    for (auto t = lacked.getCharPointer(); ! t.isEmpty();)
        expected.push_back (t.getAndAdvance());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (asked, expected);
}

TEST (QmFallbackTypeface, withNoInstalledFaceForALetterTheLayoutIsTheStandInsAsBefore)
{
    QmDefaultLookAndFeelHolder defaultLook;
    WithInstalledFaces fixture;
    const auto found = fixture.make (true), without = fixture.make (false);

    for (const auto& text : { "Bass " + unfound + juce::String::fromUTF8 ("Привет"), unfound, juce::String::fromUTF8 ("Lead Ж 2") })
    {
        const auto a = layOut (*found, text), b = layOut (*without, text);
        EXPECT_EQ (a.glyphs, b.glyphs);
        EXPECT_EQ (a.offsets, b.offsets);
        EXPECT_EQ (found->getStringWidth (text), without->getStringWidth (text));
    }
}

namespace
{
// Shaped text as the framework lays it out and draws it (white-space glyphs skipped), against
// the shaper's glyphs placed on the line: both as one outline, at 40 pixels.
juce::Path drawnByTheFramework (const juce::Font& font, const juce::String& text, float maxWidth = 1.0e6f)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, maxWidth, false);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

juce::Path placedByTheShaper (const QmFallbackTypeface& typeface, const juce::String& text, float height)
{
    const auto shaped = typeface.shape (text);
    juce::Path path;
    for (const auto& g : shaped.line.glyphs)
        path.addPath (qmtest::outlineOf (shaped, g), juce::AffineTransform::scale (height));
    return path;
}

juce::Image filled (const juce::Path& path)
{
    juce::Image image (juce::Image::SingleChannel, 900, 120, true);
    juce::Graphics g (image);
    g.fillPath (path, juce::AffineTransform::translation (10.0f, 70.0f));
    return image;
}

// Pixels that differ by more than rounding between two coverage images.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (std::abs ((int) a.getPixelAt (x, y).getAlpha() - (int) b.getPixelAt (x, y).getAlpha()) > 2)
                ++differing;
    return differing;
}

int inkedPixels (const juce::Image& a)
{
    int inked = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            inked += a.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return inked;
}

// Names the shaper lays out: right to left, joined, mixed with Latin words, digits, brackets
// and white space on both sides of a run, and over two lines.
const char* const shapedNames[] = {
    "שלום",
    "Bass שלום 24",
    "שלום עולם",
    "سلام عليكم",
    "Pad (שלום) [2]",
    " שלום Lead ",
    "שלום\nBass 2",
    "Bass \u200fsub",
};
} // namespace

TEST (QmFallbackTypeface, shapedTextGivesTheFrameworkOneGlyphPerCharacterThatDrawTheShapedLine)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const juce::Font font ("Medium", 40.0f, juce::Font::plain);
    auto& typeface = fallbackOf ("Medium");

    for (const auto* name : shapedNames)
    {
        const auto text = juce::String::fromUTF8 (name);
        SCOPED_TRACE (name);
        ASSERT_TRUE (typeface.laysOutShaped (text));

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (text, glyphs, offsets);
        ASSERT_EQ (glyphs.size(), text.length());
        ASSERT_EQ (offsets.size(), text.length() + 1);
        EXPECT_EQ (offsets.getFirst(), 0.0f);
        for (int i = 1; i < offsets.size(); ++i)
            EXPECT_GE (offsets[i], offsets[i - 1]);
        EXPECT_FLOAT_EQ (offsets.getLast(), typeface.getStringWidth (text));
        EXPECT_FLOAT_EQ (offsets.getLast(), typeface.shapedLine (text).width);

        if (text.containsChar ('\n'))
            continue; // the framework lays a line break out as a glyph of the face, not as the shaper's break

        const auto drawn = filled (drawnByTheFramework (font, text)), shaped = filled (placedByTheShaper (typeface, text, 40.0f));
        EXPECT_GT (inkedPixels (shaped), 0);
        EXPECT_EQ (differingPixels (drawn, shaped), 0);
    }
}

// Each glyph draws only inside its own place: a line cut short draws nothing past the cut.
TEST (QmFallbackTypeface, aShapedTextTooWideIsCutWithinItsWidth)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const juce::Font font ("Medium", 40.0f, juce::Font::plain);

    for (const auto* name : shapedNames)
    {
        const auto text = juce::String::fromUTF8 (name);
        SCOPED_TRACE (name);
        const auto width = font.getStringWidthFloat (text);
        for (auto part : { 0.4f, 0.7f })
        {
            const auto cut = drawnByTheFramework (font, text, width * part);
            EXPECT_LE (cut.getBounds().getRight(), width * part + 0.1f * font.getHeight());
        }
    }
}

TEST (QmFallbackTypeface, theTypedOrderFaceLaysTextOutAsTyped)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto& typed = fallbackOf ("Typed");
    auto& regular = fallbackOf ("Regular");
    EXPECT_EQ (typed.getOrder(), QmFallbackTypeface::Order::typed);
    EXPECT_EQ (typed.getName(), regular.getName());
    EXPECT_EQ (typed.getStyle(), regular.getStyle());

    // Each letter its own glyph, from left to right in the order typed.
    const auto hebrew = juce::String::fromUTF8 ("Bass שלום");
    EXPECT_FALSE (typed.laysOutShaped (hebrew));
    const auto drawn = drawnOutlines ("Typed", hebrew);
    ASSERT_EQ ((int) drawn.size(), hebrew.length());
    for (int i = 5; i < hebrew.length(); ++i)
        EXPECT_EQ (drawn[(size_t) i], outlineOf (*typed.getStandIn(), (int) hebrew[i]));

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typed.getGlyphPositions (hebrew, glyphs, offsets);
    for (int i = 1; i < offsets.size(); ++i)
        EXPECT_GT (offsets[i], offsets[i - 1]);

    // Text that needs no shaping lays out as in the regular face.
    const auto cyrillic = juce::String::fromUTF8 ("Bass Привет 2");
    EXPECT_EQ (typed.getStringWidth (cyrillic), regular.getStringWidth (cyrillic));
}

// The framework's typefaces load a glyph the first time it is asked for, without a lock; the
// faces are warmed on one thread first, and a fresh typeface over them shapes on four at once.
TEST (QmFallbackTypeface, shapedTextLaysOutAlikeOnSeveralThreadsAtOnce)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto& warmed = fallbackOf ("SemiBold");

    std::vector<juce::String> texts;
    for (const auto* name : shapedNames)
    {
        texts.push_back (juce::String::fromUTF8 (name));
        layOut (warmed, texts.back());
    }

    std::vector<juce::juce_wchar> latin;
    for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
        latin.push_back (c);
    const juce::Typeface::Ptr typeface = new QmFallbackTypeface (
        warmed.getFace(), latin, warmed.getStandIn(), {},
        [&] { return QmInstalledFaces::shared().faceOfFamily (warmed.getStandIn()->getName(), warmed.getStandIn()->getStyle()); });

    std::vector<std::thread> threads;
    std::vector<std::vector<LaidOut>> results (4);
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back ([&, t]
                              {
                                  for (int round = 0; round < 20; ++round)
                                      for (const auto& text : texts)
                                          results[t].push_back (layOut (*typeface, text));
                              });
    for (auto& thread : threads)
        thread.join();

    std::vector<LaidOut> expected;
    for (const auto& text : texts)
        expected.push_back (layOut (*typeface, text));

    for (const auto& result : results)
        for (size_t i = 0; i < result.size(); ++i)
        {
            EXPECT_EQ (result[i].glyphs, expected[i % texts.size()].glyphs);
            EXPECT_EQ (result[i].offsets, expected[i % texts.size()].offsets);
        }
}

// The stand-in comes from the framework's list of the installed fonts, which reads every font
// file: text the face draws alone (all the editor shows when it opens) never looks for it, and
// the first letter that needs it looks once, also when threads meet such letters at once.
TEST (QmFallbackTypeface, theStandInIsLookedForOnceWhenALetterFirstNeedsIt)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto& regular = fallbackOf ("Regular");
    std::vector<juce::juce_wchar> latin;
    for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
        latin.push_back (c);

    std::atomic<int> lookups { 0 };
    const juce::Typeface::Ptr typeface = new QmFallbackTypeface (regular.getFace(), latin, [&]
    {
        ++lookups;
        return regular.getStandIn();
    });

    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    g.setFont (juce::Font (typeface).withHeight (20.0f));
    g.drawText ("Bass Lead 2", image.getBounds(), juce::Justification::centred);
    typeface->getStringWidth ("Acid 16 Step");
    layOut (*typeface, "1/16 Oct Acc Sld Prob");
    EXPECT_EQ (lookups.load(), 0);

    const auto cyrillic = juce::String::fromUTF8 ("Бас");
    std::vector<std::thread> threads;
    std::vector<LaidOut> results (4);
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back ([&, t] { results[t] = layOut (*typeface, cyrillic); });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (lookups.load(), 1);
    const auto standInGlyph = results.front().glyphs.getFirst();
    EXPECT_NE (standInGlyph & QmFallbackTypeface::standInGlyph, 0);
    EXPECT_EQ (outlineOf (*typeface, standInGlyph), outlineOf (*regular.getStandIn(), (int) cyrillic[0]));

    layOut (*typeface, cyrillic + " Bass");
    EXPECT_EQ (lookups.load(), 1);
}
