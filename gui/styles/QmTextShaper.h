#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class QmFontFileTypeface;

// Lays a line of text out as it is read: in the order the Unicode bidirectional algorithm
// gives (FriBidi), each run shaped in the font that draws it (HarfBuzz), so Hebrew and Arabic
// run right to left, Arabic letters join, Indic letters form their conjuncts and place their
// vowel signs, and marks sit on their letters. Runs of a font that cannot be shaped, or of
// letters it lacks, are laid out by their typeface one glyph per character as before, mirrored
// (brackets) where they run right to left. The glyphs come out in visual order, left to right;
// each cluster (the characters a few glyphs draw together) knows its characters. Every line
// break ends a paragraph; each paragraph is laid out on its own, one after the other.
//
// A paragraph takes its direction from its first strong letter, as desktop toolkits lay out a
// text that stands on its own: a name whose first letter is Hebrew reads right to left with
// its neutral start and end ("2 שלום", "שלום!") where a reader of it expects them; one with no
// strong letter reads left to right. Letters inside an isolate (U+2066 to U+2069) do not count,
// so a text of the plug-in's own that quotes names as isolates stays a left-to-right line and
// no quoted letter, override or embedding reaches the words around it. Plain class: no state,
// safe from any thread.
class QmTextShaper
{
public:
    // A font a line is drawn in: typeface lays characters out and draws them by its own glyph
    // numbers; shaping, when set, is the same font read from its file, which shapes runs and
    // draws their glyphs by index. scale brings either's units to the line's.
    struct Font
    {
        juce::Typeface* typeface = nullptr;
        QmFontFileTypeface* shaping = nullptr;
        float scale = 1.0f;
    };

    struct Glyph
    {
        int font = 0;         // into the fonts
        int glyph = 0;        // the typeface's glyph number, or with byIndex the glyph's index in the font file
        bool byIndex = false;
        float x = 0.0f, y = 0.0f; // its origin in the line, in the line's units (height 1; y down)
    };

    // Characters drawn together, in visual order: the logical range they cover, their glyphs
    // and the room they take.
    struct Cluster
    {
        int firstCharacter = 0, numCharacters = 0;
        int firstGlyph = 0, numGlyphs = 0;
        float x = 0.0f, advance = 0.0f;
    };

    struct Line
    {
        std::vector<Glyph> glyphs;     // visual order
        std::vector<Cluster> clusters; // visual order; together they cover every character once
        float width = 0.0f;
    };

    // Whether a character needs this layout: letters of scripts written right to left, the
    // direction marks and controls, letters of scripts whose letters join or change with their
    // neighbours (Arabic, the Indic scripts, Tibetan, Myanmar, Khmer, Mongolian, ...) and
    // combining marks (accents typed as marks of their own, Thai vowel and tone marks, Hebrew
    // points), which sit on the letter before them, and Hangul's conjoining jamo (a syllable
    // typed in its letters), which compose into their syllable. Thai and Lao letters without
    // marks are not among them: they draw one after another. Allocates nothing.
    static bool needsShaping (juce::juce_wchar c) noexcept;
    // Whether any character of the text does.
    static bool needsShaping (const juce::String& text) noexcept;

    // Whether a character is one of Hangul's conjoining jamo: a letter of a syllable typed
    // apart from it (of today's Hangul or of old Hangul).
    static bool isHangulJamo (juce::juce_wchar c) noexcept;

    // Whether a character belongs to the letter before it (a combining mark, a joiner, a
    // variation selector, a Hangul vowel or final consonant typed apart from its syllable): a
    // text cut at its end keeps a letter and these together.
    static bool continuesCluster (juce::juce_wchar c) noexcept;

    // Whether the first strong letter of the text (letters inside isolates left out) is one
    // written right to left: the direction a name standing on its own is read in.
    static bool readsRightToLeft (const juce::String& text) noexcept;

    // The direction of the text's last strong letter (letters inside an isolate closed before
    // the end left out), as its mark (U+200E or U+200F); 0 when there is none. A neutral
    // character added at the end followed by this mark reads with those letters, whatever the
    // paragraph's direction.
    static juce::juce_wchar directionAtEnd (const juce::String& text) noexcept;

    // What a line that starts at index of a paragraph needs in front of it to be laid out on
    // its own as it stands in the whole paragraph: the paragraph's direction as a mark, then
    // the embeddings, overrides and isolates still open there (a first-strong isolate as the
    // direction its content takes), outermost first. A paragraph broken into lines reads the
    // same line by line.
    static juce::String openAt (const juce::String& paragraph, int index);

    // A text composed, and where each of its characters came from in the text as typed.
    struct Composed
    {
        juce::String text;
        // For each character of text, and once more for its end: its place in the typed text.
        // The typed text is cut where it composes apart as it does whole, as finely as it
        // does; a character left as typed keeps its own place, the characters composed from a
        // stretch (a letter and its marks, a syllable's jamo) all stand at its start. Never
        // decreasing: a cluster of composed characters covers the typed ones from its first
        // character's place to the place of the character after it.
        std::vector<int> typedAt;
    };

    // The text composed as Unicode's normal form NFC composes it (utf8proc): "e" and U+0301
    // become "é", "र" and the nukta U+093C "ऱ", marks typed out of their canonical order are
    // put in it first ("ê" and U+0323 become "ệ"), the conjoining jamo U+1100 U+1161 the
    // syllable U+AC00; the letters NFC keeps apart (the composition exclusions, such as
    // U+0958) stay apart. Nothing is put in the text's place: it may get shorter (or, for an
    // excluded letter typed whole, longer), and typedAt leads back to the typed places.
    static Composed compose (const juce::String& text);

    // compose's text alone.
    static juce::String composed (const juce::String& text);

    // Whether composing changes the text; false tells for sure that it does not. Allocates
    // nothing.
    static bool changesWhenComposed (const juce::String& text) noexcept;

    // Moves the clusters of a line laid out from a composed text to the places of the text
    // as typed (typedAt as compose gives it): each covers the typed characters its own came
    // from. A cluster left with none (its characters' stretch is covered by a cluster laid
    // out elsewhere on the line, as when a stretch is split between two fonts) is joined to
    // the cluster beside it on the line, which then draws its glyphs too.
    static void toTypedPlaces (Line& line, const std::vector<int>& typedAt);

    // Line and paragraph breaks.
    static bool endsParagraph (juce::juce_wchar c) noexcept;

    // fontOfCharacter: for each character of text, its font; -1 for an invisible format
    // character (joiners, direction marks), which goes to the run around it, where it still
    // acts (a zero-width non-joiner keeps Arabic letters apart) but draws nothing.
    static Line layOut (const juce::String& text, const std::vector<Font>& fonts, const std::vector<int>& fontOfCharacter);
};
