// Names in scripts read right to left or whose letters join, as the editor's typefaces lay
// them out (the preset field's "Medium"): checked on the laid-out glyphs, in the fonts the
// test set-up installs (DejaVu Sans for Hebrew and Arabic, an installed font for Devanagari).
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"
#include "gui/styles/QmTextInk.h"

#include "AllocationCounter.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cmath>
#include <cstdlib>

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

QmFallbackTypeface& mediumFace()
{
    auto* typeface = dynamic_cast<QmFallbackTypeface*> (juce::Font ("Medium", 20.0f, juce::Font::plain).getTypefacePtr().get());
    if (typeface == nullptr)
        throw std::runtime_error ("not an embedded face");
    return *typeface;
}

// The glyphs of a line, where they stand: what a reader sees, whatever characters made them.
struct Placed
{
    int font, glyph;
    bool byIndex;
    float x, y;

    bool operator== (const Placed& o) const
    {
        return font == o.font && glyph == o.glyph && byIndex == o.byIndex && std::abs (x - o.x) < 1.0e-5f && std::abs (y - o.y) < 1.0e-5f;
    }
};

std::ostream& operator<< (std::ostream& os, const Placed& p)
{
    return os << "[font " << p.font << (p.byIndex ? " index " : " glyph ") << p.glyph << " at " << p.x << ", " << p.y << "]";
}

std::vector<Placed> placed (const QmTextShaper::Line& line)
{
    std::vector<Placed> glyphs;
    for (const auto& g : line.glyphs)
        glyphs.push_back ({ g.font, g.glyph, g.byIndex, g.x, g.y });
    return glyphs;
}

// Where the cluster holding a character starts on the line.
float xOfCharacter (const QmTextShaper::Line& line, int character)
{
    for (const auto& c : line.clusters)
        if (character >= c.firstCharacter && character < c.firstCharacter + c.numCharacters)
            return c.x;
    ADD_FAILURE() << "no cluster holds character " << character;
    return 0.0f;
}

class ShapedNames : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    QmFallbackTypeface& typeface = mediumFace();
};
} // namespace

TEST_F (ShapedNames, hebrewReadsRightToLeftAsItsLettersForcedLeftToRightInReverse)
{
    const auto shalom = typeface.shapedLine (utf8 ("שלום"));
    const auto forced = typeface.shapedLine (utf8 ("\u202dםולש")); // left-to-right override

    ASSERT_EQ (shalom.glyphs.size(), 4u);
    EXPECT_EQ (placed (shalom), placed (forced));
    EXPECT_NEAR (shalom.width, forced.width, 1.0e-5f);

    // The final mem, typed last, stands leftmost.
    EXPECT_EQ (shalom.glyphs.front().glyph, typeface.shapedLine (utf8 ("ם")).glyphs.front().glyph);
    EXPECT_LT (xOfCharacter (shalom, 3), xOfCharacter (shalom, 0));
}

TEST_F (ShapedNames, arabicLettersJoinWhereNothingKeepsThemApart)
{
    const auto joined = typeface.shapedLine (utf8 ("سلام"));
    const auto apart = typeface.shapedLine (utf8 ("س\u200cل\u200cا\u200cم")); // zero-width non-joiners between

    std::vector<int> joinedGlyphs, apartGlyphs;
    for (const auto& g : joined.glyphs)
        joinedGlyphs.push_back (g.glyph);
    for (const auto& g : apart.glyphs)
        apartGlyphs.push_back (g.glyph);

    ASSERT_EQ (apartGlyphs.size(), 4u) << "the non-joiners draw nothing";
    EXPECT_NE (joinedGlyphs, apartGlyphs);
    for (const auto& g : joined.glyphs)
        EXPECT_TRUE (g.byIndex) << "shaped in the stand-in's font file";

    // Right to left: the seen, typed first, stands rightmost, in both.
    EXPECT_GT (xOfCharacter (joined, 0), xOfCharacter (joined, 3));
    EXPECT_GT (xOfCharacter (apart, 0), xOfCharacter (apart, 6));
}

TEST_F (ShapedNames, aDevanagariConjunctLaysOutWithFewerGlyphsThanCharacters)
{
    if (QmInstalledFaces::shared().faceFor (0x0915, false) == nullptr)
        GTEST_SKIP() << "fontconfig finds no installed font for Devanagari (fonts-lohit-deva)";

    for (const auto* conjunct : { "क्ष", "त्र", "श्री" }) // ka-virama-ssa, ta-virama-ra, sha-virama-ra-ii
    {
        SCOPED_TRACE (conjunct);
        const auto text = utf8 (conjunct);
        const auto line = typeface.shapedLine (text);
        EXPECT_LT ((int) line.glyphs.size(), text.length());
        ASSERT_EQ (line.clusters.size(), 1u);
        EXPECT_GT (line.width, 0.0f);
    }

    // The i sign is typed after its consonant and drawn before it, in one cluster.
    const auto ki = typeface.shapedLine (utf8 ("कि"));
    ASSERT_EQ (ki.glyphs.size(), 2u);
    ASSERT_EQ (ki.clusters.size(), 1u);
    EXPECT_EQ (ki.glyphs[1].glyph, typeface.shapedLine (utf8 ("क")).glyphs.front().glyph);
}

TEST_F (ShapedNames, aMixedNameKeepsItsLatinWordAndDigitsInOrder)
{
    // "Bass ", Hebrew, " 24": the Latin word and the number read left to right, the Hebrew
    // word right to left after them.
    const auto text = utf8 ("Bass שלום 24");
    const auto line = typeface.shapedLine (text);

    std::vector<float> xs;
    for (int i = 0; i < text.length(); ++i)
        xs.push_back (xOfCharacter (line, i));

    for (int i = 1; i < 4; ++i)
        EXPECT_LT (xs[(size_t) i - 1], xs[(size_t) i]) << "Bass";
    EXPECT_LT (xs[3], xs[10]);
    EXPECT_LT (xs[10], xs[11]) << "24";
    EXPECT_LT (xs[11], xs[8]) << "the Hebrew word after the number";
    for (int i = 6; i < 9; ++i)
        EXPECT_GT (xs[(size_t) i - 1], xs[(size_t) i]) << "Hebrew right to left";

    // The Latin word is the face's own layout of it.
    const auto latin = typeface.shapedLine ("Bass");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (placed (line)[i], placed (latin)[i]);
}

TEST_F (ShapedNames, onlyTextThatNeedsItIsShaped)
{
    // Today's layout stays for these, decided without allocating.
    for (const auto* plain : { "Bass Lead 2", "ščžŁóźőŞı", "Привет мир", "Αλφάβητο", "ベース東京 2", "低音合成器", "베이스 리드",
                               "ภาษาไทย", "A\u2764\ufe0f", "Ab\u200dcd" })
    {
        const auto text = utf8 (plain);
        qmtest::AllocationCounter allocations;
        EXPECT_FALSE (typeface.laysOutShaped (text)) << plain;
        EXPECT_EQ (allocations.count(), 0u) << plain;
    }

    for (const auto* shaped : { "שלום", "سلام", "Bass क्ष", "ܫܠܡܐ", "a\u200fb", "\u202dab", "\u2067ab\u2069", "เบสหนัก",
                                "q\u0301", "\u1100\u1176", "\u0930\u093c\u094d\u092f" })
        EXPECT_TRUE (typeface.laysOutShaped (utf8 (shaped))) << shaped;

    // A text typed decomposed is laid out as its composed form: these as typed whole, left to
    // right, one letter after another.
    for (const auto* composing : { "Cafe\u0301", "\u304b\u3099", "\u1112\u1161\u11ab", "A\u030angstro\u0308m" })
        EXPECT_FALSE (typeface.laysOutShaped (utf8 (composing))) << composing;
}

namespace
{
struct SameLayout
{
    const char* text;
    const char* laidOutAs;
    const char* why;
};

// A name standing on its own reads in the direction of its first strong letter; the glyphs
// must stand exactly where those of the forced or embedded form stand.
const SameLayout sameLayouts[] = {
    { "2 שלום", "\u202dםולש 2", "a number before a right-to-left name stands at its right, read first" },
    { "שלום!", "\u202d!םולש", "a mark after it stands at its left, read last" },
    { "[בס] עמוק", "\u202dקומע [סב]", "a bracketed first word stands at the right, its brackets mirrored" },
    { "שלום 2", "\u202bשלום 2\u202c", "a right-to-left name reads as the same name embedded right to left" },
    { "سلام 24!", "\u202bسلام 24!\u202c", "Arabic too" },
    { "Bass שלום 2", "\u202dBass 2 םולש", "a name whose first strong letter is Latin stays left to right" },
    { "\u2068שלום\u2069!", "\u202dםולש!", "letters inside an isolate do not count: a text with none outside stays left to right" },
    { "e\u0301", "é", "a letter typed with its mark apart is the letter typed whole" },
    { "Cafe\u0301 O\u0308lbaum", "Café Ölbaum", "every mark composes into its letter" },
    { "Vie\u0302\u0323t", "Việt", "stacked marks compose in their canonical order, whatever order they were typed in" },
    { "\u304b\u3099", "\u304c", "a kana voicing mark composes into its letter" },
    { "\u1107\u1166\u110b\u1175\u1109\u1173 \u1105\u1175\u1103\u1173", "베이스 리드",
      "a Hangul syllable typed in its letters (conjoining jamo) is the syllable typed whole" },
    { "\u1112\u1161\u11ab\u1100\u116e\u11a8", "한국", "its final consonant composes in too" },
};
} // namespace

TEST_F (ShapedNames, eachNameLaysOutAsItsForcedOrComposedForm)
{
    for (const auto& c : sameLayouts)
    {
        SCOPED_TRACE (c.why);
        const auto line = typeface.shapedLine (utf8 (c.text));
        const auto expected = typeface.shapedLine (utf8 (c.laidOutAs));
        EXPECT_EQ (placed (line), placed (expected));
        EXPECT_NEAR (line.width, expected.width, 1.0e-4f);
    }
}

namespace
{
struct Composition
{
    const char* text;
    const char* composed;
    std::vector<int> typedAt; // where each composed character's stretch starts in the text, and its end
    const char* why;
};

const Composition compositions[] = {
    { "e\u0301", "é", { 0, 2 }, "a letter and its mark" },
    { "a\u0302\u0323", "\u1ead", { 0, 3 }, "marks typed out of their canonical order" },
    { "\u00ea\u0323", "\u1ec7", { 0, 2 }, "a mark that goes before the one a letter typed whole carries" },
    { "\u0926\u0941\u0938\u0930\u093c\u094d\u092f\u093e", "\u0926\u0941\u0938\u0931\u094d\u092f\u093e", { 0, 1, 2, 3, 5, 6, 7, 8 },
      "a Devanagari letter and its nukta, the virama after them kept as typed" },
    { "\u0928\u093c\u093e", "\u0929\u093e", { 0, 2, 3 }, "a vowel sign after them" },
    { "\u0958", "\u0915\u093c", { 0, 0, 1 }, "a letter that NFC keeps apart gets longer" },
    { "\u0915\u093c", "\u0915\u093c", { 0, 1, 2 }, "and stays apart typed so" },
    { "\u212b", "\u00c5", { 0, 1 }, "a letter that stands for another" },
    { "A\u030angstro\u0308m", "\u00c5ngstr\u00f6m", { 0, 2, 3, 4, 5, 6, 7, 9, 10 }, "letters before and after keep their places" },
    { "\u1100\u1161", "\uac00", { 0, 2 }, "a leading consonant and a vowel" },
    { "\u1112\u1161\u11ab", "\ud55c", { 0, 3 }, "and a final consonant" },
    { "\uac00\u11a8", "\uac01", { 0, 2 }, "a final consonant after a syllable typed whole" },
    { "\u1100\u1100\u1161", "\u1100\uac00", { 0, 1, 3 }, "only the consonant next to the vowel takes it" },
    { "\u0b95\u0bc6\u0bbe", "\u0b95\u0bca", { 0, 1, 3 }, "the two halves of a Tamil vowel sign, which the letter does not take" },
    { "\u1161 \u3131\u314f", "\u1161 \u3131\u314f", { 0, 1, 2, 3, 4 }, "a vowel on its own and the jamo that stand alone stay" },
    { "b\u0301\u0307", "b\u0301\u0307", { 0, 1, 2, 3 }, "a mark that does not compose blocks a later one of its class" },
    { "b\u0328\u0307", "\u1e03\u0328", { 0, 0, 3 }, "but not one of a higher class" },
    { "q\u0307\u0323", "q\u0323\u0307", { 0, 1, 1, 3 }, "marks no letter takes in are put in canonical order" },
};
} // namespace

TEST (ComposedText, composesAsNfcAndLeadsBackToTheTypedPlaces)
{
    for (const auto& c : compositions)
    {
        SCOPED_TRACE (c.why);
        const auto composed = QmTextShaper::compose (utf8 (c.text));
        EXPECT_EQ (composed.text, utf8 (c.composed));
        EXPECT_EQ (composed.typedAt, c.typedAt);
        EXPECT_FALSE (composed.text.containsChar (0x034f)) << "nothing stands in for a character composed in";
        if (utf8 (c.text) != utf8 (c.composed))
            EXPECT_TRUE (QmTextShaper::changesWhenComposed (utf8 (c.text))) << "the quick check tells a text that changes";
    }
}

TEST (ComposedText, aClusterLeftWithNoTypedCharacterJoinsTheClusterBesideIt)
{
    // Three composed characters, the first two composed from typed 0 and 1 (a stretch that a
    // font change split), the third typed 2: glyph k drawn for composed character k, 10 wide.
    const std::vector<int> typedAt { 0, 0, 2, 3 };
    const auto line = [] (std::vector<int> visualOrder)
    {
        QmTextShaper::Line l;
        for (auto character : visualOrder)
        {
            const auto x = 10.0f * (float) l.clusters.size();
            l.clusters.push_back ({ character, 1, (int) l.glyphs.size(), 1, x, 10.0f });
            l.glyphs.push_back ({ 0, character, false, x, 0.0f });
        }
        l.width = 30.0f;
        return l;
    };

    struct Expected
    {
        int firstCharacter, numCharacters, firstGlyph, numGlyphs;
        float x, advance;
    };
    const auto expectClusters = [] (const QmTextShaper::Line& l, const std::vector<Expected>& expected)
    {
        ASSERT_EQ (l.clusters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE ("cluster " + std::to_string (i));
            const auto& c = l.clusters[i];
            EXPECT_EQ (c.firstCharacter, expected[i].firstCharacter);
            EXPECT_EQ (c.numCharacters, expected[i].numCharacters);
            EXPECT_EQ (c.firstGlyph, expected[i].firstGlyph);
            EXPECT_EQ (c.numGlyphs, expected[i].numGlyphs);
            EXPECT_FLOAT_EQ (c.x, expected[i].x);
            EXPECT_FLOAT_EQ (c.advance, expected[i].advance);
        }
    };

    // Left to right: the first joins the one after it; right to left, the one before it.
    auto leftToRight = line ({ 0, 1, 2 });
    QmTextShaper::toTypedPlaces (leftToRight, typedAt);
    expectClusters (leftToRight, { { 0, 2, 0, 2, 0.0f, 20.0f }, { 2, 1, 2, 1, 20.0f, 10.0f } });

    auto rightToLeft = line ({ 2, 1, 0 });
    QmTextShaper::toTypedPlaces (rightToLeft, typedAt);
    expectClusters (rightToLeft, { { 2, 1, 0, 1, 0.0f, 10.0f }, { 0, 2, 1, 2, 10.0f, 20.0f } });
}

namespace
{
// NFC of a whole text, as the library gives it.
juce::String nfcOf (const juce::String& text)
{
    auto* nfc = utf8proc_NFC (reinterpret_cast<const utf8proc_uint8_t*> (text.toRawUTF8()));
    const auto result = juce::String::fromUTF8 (reinterpret_cast<const char*> (nfc));
    std::free (nfc);
    return result;
}

// NFD of a whole text: each letter typed as its base letter and marks.
juce::String nfdOf (const juce::String& text)
{
    auto* nfd = utf8proc_NFD (reinterpret_cast<const utf8proc_uint8_t*> (text.toRawUTF8()));
    const auto result = juce::String::fromUTF8 (reinterpret_cast<const char*> (nfd));
    std::free (nfd);
    return result;
}

juce::String characters (std::initializer_list<juce::juce_wchar> list)
{
    juce::String text;
    for (auto c : list)
        text += juce::String::charToString (c);
    return text;
}
} // namespace

TEST (ComposedText, everyComposingLetterComposesAsTheLibraryComposesTheWholeText)
{
    // Each letter that composes, typed decomposed between other letters, also with a mark of
    // a lower class put in before its last part, and after a letter typed whole with a mark:
    // composed stretch by stretch, the text is what the library's NFC makes of it whole, and
    // each stretch's typed characters compose to the composed characters that lead back to it.
    int letters = 0;
    for (juce::juce_wchar p = 0xc0; p < 0x30000; ++p)
    {
        utf8proc_int32_t parts[8];
        const auto n = utf8proc_decompose_char ((utf8proc_int32_t) p, parts, 8, UTF8PROC_DECOMPOSE, nullptr);
        if (n < 2 || n > 8)
            continue;

        ++letters;
        juce::String decomposed, withMark;
        for (int i = 0; i < n; ++i)
        {
            if (i == n - 1)
                withMark += juce::String::charToString (0x0323);
            decomposed += juce::String::charToString ((juce::juce_wchar) parts[i]);
            withMark += juce::String::charToString ((juce::juce_wchar) parts[i]);
        }

        for (const auto& text : { "x" + decomposed + "y", "x" + withMark + "y", characters ({ p, 0x0301 }) + decomposed })
        {
            const auto composed = QmTextShaper::compose (text);
            ASSERT_EQ (composed.text, nfcOf (text)) << "U+" << juce::String::toHexString ((int) p);
            ASSERT_EQ ((int) composed.typedAt.size(), composed.text.length() + 1);
            ASSERT_EQ (composed.typedAt.back(), text.length());

            for (size_t k = 0; k + 1 < composed.typedAt.size(); ++k)
            {
                ASSERT_LE (composed.typedAt[k], composed.typedAt[k + 1]);
                // The composed characters of the stretch starting here, against the typed ones.
                if (k > 0 && composed.typedAt[k] == composed.typedAt[k - 1])
                    continue;
                auto last = k + 1;
                while (last < composed.typedAt.size() - 1 && composed.typedAt[last] == composed.typedAt[k])
                    ++last;
                auto typedEnd = composed.typedAt[last];
                ASSERT_EQ (nfcOf (text.substring (composed.typedAt[k], typedEnd)), composed.text.substring ((int) k, (int) last))
                    << "U+" << juce::String::toHexString ((int) p) << " at " << (int) k;
            }
        }
    }

    EXPECT_GT (letters, 12000) << "Latin, Greek, Cyrillic and Indic letters and the Hangul syllables";
}

TEST_F (ShapedNames, theFrameworkGetsTheComposedGlyphAndAnEmptyPlaceForTheMark)
{
    juce::Array<int> decomposed, whole;
    juce::Array<float> decomposedOffsets, wholeOffsets;
    typeface.getGlyphPositions (utf8 ("Cafe\u0301"), decomposed, decomposedOffsets);
    typeface.getGlyphPositions (utf8 ("Café"), whole, wholeOffsets);

    ASSERT_EQ (decomposed.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (decomposed[i], whole[i]);
    EXPECT_EQ (decomposed[4], QmFallbackTypeface::invisibleGlyph);
    EXPECT_FLOAT_EQ (decomposedOffsets.getLast(), wholeOffsets.getLast());
}

TEST_F (ShapedNames, aMarkNoLetterTakesInSitsOnItsLetterInOneFont)
{
    // No character holds "q" with an acute: the letter goes to the font of the mark, which
    // places the mark over it, rather than the mark standing over the letter after it.
    const auto line = typeface.shapedLine (utf8 ("q\u0301x"));
    ASSERT_GE (line.clusters.size(), 2u);
    const auto& first = line.clusters.front();
    EXPECT_EQ (first.numCharacters, 2);
    EXPECT_EQ (first.numGlyphs, 2);

    const auto& letter = line.glyphs[(size_t) first.firstGlyph];
    const auto& mark = line.glyphs[(size_t) first.firstGlyph + 1];
    EXPECT_EQ (letter.font, mark.font);
    EXPECT_LT (mark.x, first.x + first.advance) << "the mark stands over its letter, not after it";
}

TEST_F (ShapedNames, isolatedNamesStayApartFromTheWordsAroundThem)
{
    // A message of the plug-in's own quoting a path whose folder holds a right-to-left override:
    // the folder isolated, the message's own words lay out as without it.
    const auto plain = typeface.shapedLine (utf8 ("Kept in /home/\u2068abc\u2069/QM-Plugins here"));
    const auto spoofing = typeface.shapedLine (utf8 ("Kept in /home/\u2068a\u202ebc\u2069/QM-Plugins here"));
    ASSERT_EQ (plain.glyphs.size(), spoofing.glyphs.size());

    // Every glyph but those of the folder's own letters stands where it stood.
    int moved = 0;
    for (size_t i = 0; i < plain.glyphs.size(); ++i)
        if (! (placed (plain)[i] == placed (spoofing)[i]))
            ++moved;
    EXPECT_LE (moved, 2) << "only \"bc\", turned inside its isolate";

    // Two right-to-left folders in a row keep the path's order.
    const auto folders = typeface.shapedLine (utf8 ("/\u2068שלום\u2069/\u2068עולם\u2069/x"));
    EXPECT_LT (xOfCharacter (folders, 2), xOfCharacter (folders, 9)) << "the first folder stands left of the second";

    // The isolates themselves draw nothing and take no room.
    EXPECT_NEAR (typeface.shapedLine (utf8 ("a\u2068b\u2069c")).width, typeface.shapedLine ("abc").width, 1.0e-5f);
}

namespace
{
juce::String words (const char* first, int count, const char* last)
{
    auto text = utf8 (first);
    for (int i = 0; i < count; ++i)
        text << utf8 (" שלום עולם");
    return text << " " << utf8 (last);
}
} // namespace

TEST_F (ShapedNames, aLongNameIsCutAtItsLogicalEndWithTheEllipsisWhereTheReaderStops)
{
    const juce::Font font ("Medium", 14.0f, juce::Font::bold);
    const float width = 240.0f;
    // What the field draws of a name: the line it is cut to, as laid out.
    const auto drawn = [&] (const juce::String& name) { return typeface.shapedLine (QmTextInk::cutAtLogicalEnd (font, name, width, 0.3f)); };

    // Hebrew, about 170 characters: far too long for the field even squeezed.
    const auto name = words ("ראשון", 16, "אחרון");
    const auto otherStart = words ("שונה", 16, "אחרון");
    const auto otherEnd = words ("ראשון", 16, "שונה");

    EXPECT_NE (placed (drawn (name)), placed (drawn (otherStart))) << "the first word stays";
    EXPECT_EQ (placed (drawn (name)), placed (drawn (otherEnd))) << "the last word is cut off";

    // Read right to left, the ellipsis stands at the left, where the reader stops, and the
    // first word at the right, where the reader starts.
    const auto line = drawn (name);
    const auto dot = typeface.shapedLine (".").glyphs.front().glyph;
    ASSERT_FALSE (line.glyphs.empty());
    EXPECT_EQ (line.glyphs.front().glyph, dot);
    EXPECT_EQ (line.glyphs.back().glyph, typeface.shapedLine (utf8 ("ר")).glyphs.front().glyph);

    // Squeezed as far as the field allows, the cut line fits; a name that fits is left whole.
    const auto fitted = QmTextInk::fittedLine (font, name, { 0.0f, 0.0f, width, 18.0f }, juce::Justification::centred, 0.3f);
    EXPECT_LE (fitted.getBoundingBox (0, -1, true).getWidth(), width + 0.5f);
    EXPECT_EQ (QmTextInk::cutAtLogicalEnd (font, utf8 ("שלום עולם"), width, 0.3f), utf8 ("שלום עולם"));

    // A Latin name is left to the framework, which cuts it at its end as before.
    const juce::String latin ("First Bass Lead with a long long long long long long long long long long long long long name Last");
    EXPECT_EQ (QmTextInk::cutAtLogicalEnd (font, latin, width, 0.3f), latin);
}

TEST_F (ShapedNames, inANameOfBothDirectionsTheEllipsisStandsWhereTheTextWasCut)
{
    const juce::Font font ("Medium", 14.0f, juce::Font::bold);
    const float width = 240.0f;

    juce::String latin ("First Bass Lead");
    for (int i = 0; i < 30; ++i)
        latin << " long";

    struct Mixed
    {
        juce::String word, rest;
        const char* why;
    };

    const Mixed names[] = {
        { "Bass", words ("ראשון", 16, "אחרון"), "read left to right: \"Bass\", the ellipsis, then the Hebrew words kept" },
        { utf8 ("שלום"), latin, "read right to left: the Latin words kept, the ellipsis, then the Hebrew word" },
    };

    for (const auto& n : names)
    {
        SCOPED_TRACE (n.why);
        const auto cut = QmTextInk::cutAtLogicalEnd (font, n.word + " " + n.rest, width, 0.3f);
        ASSERT_TRUE (cut.contains ("...")) << "the name is cut";

        // What each character drawn is: of the first word, of the ellipsis or of the words after.
        enum Part { word, ellipsis, rest };
        const auto firstDot = cut.indexOf ("...");
        const auto partOf = [&] (int i) { return i >= firstDot ? ellipsis : i <= n.word.length() ? word : rest; };

        // The characters drawn (white space left out) as they stand on the line, left to right.
        std::vector<int> drawn;
        for (const auto& cluster : typeface.shapedLine (cut).clusters)
            if (cluster.numGlyphs > 0 && ! juce::CharacterFunctions::isWhitespace (cut[cluster.firstCharacter]))
                drawn.push_back (cluster.firstCharacter);

        std::vector<Part> order;
        for (auto i : drawn)
            if (order.empty() || order.back() != partOf (i))
                order.push_back (partOf (i));

        const auto readsLeftToRight = ! QmTextShaper::readsRightToLeft (n.word);
        EXPECT_EQ (order, (readsLeftToRight ? std::vector<Part> { word, ellipsis, rest } : std::vector<Part> { rest, ellipsis, word }));

        // Beside the ellipsis, on the side of the words kept after the first: the last letter kept.
        const auto dots = std::find_if (drawn.begin(), drawn.end(), [&] (int i) { return partOf (i) == ellipsis; }) - drawn.begin();
        const auto beside = readsLeftToRight ? dots + 3 : dots - 1;
        ASSERT_TRUE (beside >= 0 && beside < (long) drawn.size());
        int lastKept = 0;
        for (auto i : drawn)
            if (partOf (i) == rest)
                lastKept = std::max (lastKept, i);
        EXPECT_EQ (drawn[(size_t) beside], lastKept);
    }

    // A name whose words end in the paragraph's direction takes the cut it took before: the
    // ellipsis at its end, nothing after it.
    for (const auto& name : { words ("ראשון", 16, "אחרון"), utf8 ("Bass שלום ") + latin })
        EXPECT_TRUE (QmTextInk::cutAtLogicalEnd (font, name, width, 0.3f).endsWith ("...")) << name;
}

TEST_F (ShapedNames, marksAboveTheLineStayInsideTheField)
{
    if (QmInstalledFaces::shared().faceFor (0x0e19, false) == nullptr)
        GTEST_SKIP() << "fontconfig finds no installed font for Thai (fonts-tlwg-garuda)";

    // The preset field's font fills its height; the tone mark over the vowel sign reaches above.
    const juce::Rectangle<float> field (0.0f, 0.0f, 240.0f, 18.0f);
    const auto font = juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (0.75f * field.getHeight());

    for (const auto* name : { "น้ำ", "Vie\u0323\u0302t", "\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd" })
    {
        SCOPED_TRACE (name);
        const auto ink = QmTextInk::inkOf (QmTextInk::fittedLineInside (font, utf8 (name), field, juce::Justification::centred, 0.3f));
        EXPECT_TRUE (field.expanded (0.01f).contains (ink)) << ink.toString();
    }

    // Without the fit, the Thai name's tone mark is cut off above.
    EXPECT_LT (QmTextInk::inkOf (QmTextInk::fittedLine (font, utf8 ("น้ำ"), field, juce::Justification::centred, 0.3f)).getY(),
               field.getY());
}

namespace
{
// A field drawing a name as the preset field does: in "Medium" filling its height, its marks
// kept off a border a pixel wide along its top and bottom.
struct BorderedNameField : juce::Component
{
    juce::String name;

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (0.75f * (float) getHeight()));
        QmTextInk::drawName (g, name, getLocalBounds(), juce::Justification::centred, 0.3f, { this, 1.0f });
    }
};
} // namespace

TEST_F (ShapedNames, marksKeepOffTheBorderOfTheirFieldAtEverySizeAndPlace)
{
    juce::StringArray names { utf8 ("\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd \u05d1\u05bc\u05b0"),
                              utf8 ("\u0628\u0650\u0633\u0652\u0645\u0650"), utf8 ("VIE\u0323\u0302T \u1ea4N") };
    // Capitals with marks above, in Greek, Cyrillic and Latin, typed whole and typed as a letter
    // and its marks.
    for (const auto* capitals : { "\u03aa\u03ab\u0390\u03b0\u0386", "\u0419\u040e\u04c1\u040d\u0400\u04d0", "\u00c5\u01fa" })
        names.addArray ({ utf8 (capitals), nfdOf (utf8 (capitals)) });
    if (QmInstalledFaces::shared().faceFor (0x0e19, false) != nullptr)
        names.addArray ({ utf8 ("ที่สุด"), utf8 ("น้ำ") });

    // The field inside a panel drawn at a scale, at whole and half device pixels.
    juce::Component window, panel;
    BorderedNameField field;
    window.addAndMakeVisible (panel);
    panel.addAndMakeVisible (field);
    window.setBounds (0, 0, 400, 120);
    panel.setBounds (0, 0, 200, 60);

    for (const auto scale : { 0.5f, 0.75f, 1.0f, 1.5f, 2.0f })
        for (const auto y : { 2, 3 })
            for (const auto height : { 12, 15, 18, 21, 24 })
                for (const auto& name : names)
                {
                    SCOPED_TRACE (name + " at " + juce::String (scale) + ", y " + juce::String (y) + ", height " + juce::String (height));
                    panel.setTransform (juce::AffineTransform::scale (scale));
                    field.setBounds (10, y, 160, height);
                    field.name = name;

                    juce::Image picture (juce::Image::ARGB, 400, 120, true);
                    {
                        juce::Graphics g (picture);
                        window.paintEntireComponent (g, true);
                    }

                    // The rows of device pixels the border touches, and those the name inks.
                    const auto top = scale * (float) y, bottom = scale * (float) (y + height);
                    const auto firstFree = (int) std::ceil (top + scale - 0.001f), lastFree = (int) std::floor (bottom - scale + 0.001f) - 1;
                    const auto inked = qmtest::boundsWhere (picture, [] (juce::Colour c) { return c.getAlpha() > 0; });
                    ASSERT_FALSE (inked.isEmpty());
                    EXPECT_GE (inked.getY(), firstFree);
                    EXPECT_LE (inked.getBottom() - 1, lastFree);
                }
}

// A name whose letters stay inside its room, in a field with a border or in a caption's area,
// lays out exactly as the framework lays it out, whatever its script: descenders touching the
// field's bottom included, and marks that stay inside or reach no lower than descenders (a
// dot below, a cedilla).
TEST (NameLines, aNameWhoseInkStaysInsideLaysOutAsTheFrameworkLaysItOut)
{
    const QmDefaultLookAndFeelHolder lookAndFeel;
    BorderedNameField field;
    juce::Image picture (juce::Image::ARGB, 480, 40, true);

    // ASCII first (drawn without measuring), then letters measured for their ink.
    for (const auto* name : { "Bass Lead 2", "gjpqy Jazz", "\u041f\u0440\u0438\u0432\u0435\u0442 \u0434\u0440\u0443\u0433",
                              "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", "Cafe\u0301 na\u00efve", "Vie\u0323\u0302t fa\u00e7ade",
                              "\u1107\u1166\u110b\u1175\u1109\u1173 \u1105\u1175\u1103\u1173" })
        for (const auto scale : { 0.5f, 1.0f, 1.5f, 2.0f })
            for (const auto height : { 14.0f, 18.0f, 20.0f })
            {
                SCOPED_TRACE (utf8 (name) + " at " + juce::String (scale) + ", height " + juce::String (height));
                juce::Graphics g (picture);
                g.addTransform (juce::AffineTransform::scale (scale));
                const juce::Rectangle<float> area (0.0f, 0.0f, 240.0f, height);
                const auto font = juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (0.75f * height);
                field.setBounds (0, 0, 240, (int) height);

                juce::GlyphArrangement framework;
                framework.addFittedText (font, utf8 (name), 0.0f, 0.0f, 240.0f, height, juce::Justification::centred, 1, 0.3f);

                for (const auto border : { QmTextInk::FieldBorder { &field, 1.0f }, QmTextInk::FieldBorder {} })
                {
                    auto line = QmTextInk::nameLine (g, font, utf8 (name), area, juce::Justification::centred, 0.3f, border);
                    ASSERT_EQ (line.getNumGlyphs(), framework.getNumGlyphs());

                    // The first glyph that stands elsewhere than the framework's, if any.
                    int i = 0;
                    while (i < line.getNumGlyphs() && line.getGlyph (i).getCharacter() == framework.getGlyph (i).getCharacter()
                           && line.getGlyph (i).getBounds() == framework.getGlyph (i).getBounds())
                        ++i;

                    if (i < line.getNumGlyphs())
                        ADD_FAILURE() << "glyph " << i << (border.field != nullptr ? " in the bordered field" : " in the caption's area")
                                      << " stands at " << line.getGlyph (i).getBounds().toString() << ", the framework's at "
                                      << framework.getGlyph (i).getBounds().toString();
                }
            }
}

TEST (LinesOfAParagraph, aLineLaidOutOnItsOwnKeepsWhatItsParagraphOpened)
{
    const auto paragraph = utf8 ("Kept as /home/\u2068בס עמוק חדש.zip\u2069 here");

    // A line from "עמוק" on: left to right like its paragraph, inside the name's isolate, which
    // reads right to left.
    EXPECT_EQ (QmTextShaper::openAt (paragraph, paragraph.indexOf (utf8 ("עמוק"))), utf8 ("\u200e\u2067"));
    // After the isolate's end nothing stays open; a paragraph read right to left says so.
    EXPECT_EQ (QmTextShaper::openAt (paragraph, paragraph.indexOf ("here")), utf8 ("\u200e"));
    EXPECT_EQ (QmTextShaper::openAt (utf8 ("שלום \u202dab cd"), 8), utf8 ("\u200f\u202d"));
    EXPECT_EQ (QmTextShaper::openAt (utf8 ("\u2068a\u202eb c\u2069 d e"), 6), utf8 ("\u200e\u2066\u202e"));
    EXPECT_EQ (QmTextShaper::openAt (utf8 ("\u2068a\u202eb c\u2069 d e"), 8), utf8 ("\u200e"));
    // An isolate with no strong letter of its own reads left to right, whatever follows it.
    EXPECT_EQ (QmTextShaper::openAt (utf8 ("\u20681 2\u2069 שלום"), 3), utf8 ("\u200f\u2066"));
}
