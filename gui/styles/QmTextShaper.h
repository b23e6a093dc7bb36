#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class QmFontFileTypeface;

// Lays a line of text out as it is read: in the order the Unicode bidirectional algorithm
// gives (FriBidi), each run shaped in the font that draws it (HarfBuzz), so Hebrew and Arabic
// run right to left, Arabic letters join and Indic letters form their conjuncts and place
// their vowel signs. Runs of a font that cannot be shaped, or of letters it lacks, are laid out
// by their typeface one glyph per character as before, mirrored (brackets) where they run right
// to left. The glyphs come out in visual order, left to right; each cluster (the characters a
// few glyphs draw together) knows its characters. Every line break ends a paragraph; each
// paragraph is laid out on its own, one after the other.
//
// The paragraph direction is left to right, not the direction of the first strong letter: the
// editor's lines are left-to-right lines (fields aligned to the left, a text too long cut at
// the right with an ellipsis, a name beside captions and menus read left to right), and inside
// them a name in Hebrew or Arabic runs right to left while digits and Latin words keep their
// order. Plain class: no state, safe from any thread.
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
    // direction marks and controls, and letters of scripts whose letters join or change with
    // their neighbours (Arabic, the Indic scripts, Tibetan, Myanmar, Khmer, Mongolian, ...).
    // Thai and Lao are not among them: their fonts place the marks themselves, so their letters
    // draw one after another. Allocates nothing.
    static bool needsShaping (juce::juce_wchar c) noexcept;

    // Line and paragraph breaks.
    static bool endsParagraph (juce::juce_wchar c) noexcept;

    // fontOfCharacter: for each character of text, its font; -1 for an invisible format
    // character (joiners, direction marks), which goes to the run around it, where it still
    // acts (a zero-width non-joiner keeps Arabic letters apart) but draws nothing.
    static Line layOut (const juce::String& text, const std::vector<Font>& fonts, const std::vector<int>& fontOfCharacter);
};
