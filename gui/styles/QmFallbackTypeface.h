#pragma once

#include "gui/styles/QmCompositeGlyphs.h"
#include "gui/styles/QmFontFileTypeface.h"
#include "gui/styles/QmTextShaper.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// An embedded face that hands the characters it lacks to a stand-in (the system's sans-serif
// face). The framework's font-file typefaces on Linux draw the font's missing-glyph box for
// every character the file does not map and never reach their own fallback, so a preset named
// in Cyrillic would show boxes. Here text is cut into runs: runs the face maps (and white
// space and control characters, whose widths the layouts already rely on) are measured and
// drawn by the face exactly as before; every other character by the stand-in. Invisible
// format characters (joiners, direction marks, variation selectors) that neither maps draw
// nothing and take no room. A character the stand-in lacks too (it would draw its
// missing-glyph box) goes to an installed font that has it, when one is found; else it keeps
// the stand-in's box. Each character's way is decided once and kept.
//
// Text that holds a letter written right to left, a direction control, a letter of a script
// whose letters join or change with their neighbours, a mark or a Hangul syllable typed in its
// letters, or that composing changes, is composed (QmTextShaper::compose, Unicode's NFC), laid
// out by QmTextShaper (in reading order, each run shaped in the font that draws it) and handed
// to the framework one glyph per character of the text as given, as the framework pairs them:
// each character's glyph draws what falls to its place on the line (a cluster, a composite of
// glyphs, or nothing), no glyph of a white-space character draws (the framework skips those),
// and the places run left to right. A text and its composed form so draw alike. Other text
// takes the runs above, one glyph per character from left to right, unchanged; telling the two
// apart is a check per character that allocates nothing. A typeface made in typed order lays
// every text out in the runs above (text fields, where a reordered line would move the caret
// away from the letter it follows).
//
// Glyph numbers: the face's are passed through; the others carry standInGlyph and, above the
// character, the slot of the typeface that laid them out (0 the stand-in, k the k-th installed
// face this typeface borrowed), so an outline or edge-table request goes back to it. The slot
// below the invisible glyph's numbers the composites of shaped text (QmCompositeGlyphs).
class QmFallbackTypeface : public juce::Typeface
{
public:
    static constexpr int standInGlyph = 1 << 30;
    static constexpr int invisibleGlyph = standInGlyph | (standInGlyph - 1);
    static constexpr int slotShift = 21; // above every code point
    static constexpr int characterBits = (1 << slotShift) - 1;
    static constexpr int compositeSlot = (standInGlyph >> slotShift) - 2;
    static constexpr int compositeGlyph = standInGlyph | (compositeSlot << slotShift);
    static constexpr int maxInstalledFaces = compositeSlot - 1; // the top slots are the composites' and the invisible glyph's

    // An installed face that draws a character, and the factor that brings its letters to the
    // size of the face's own; no typeface when none draws it.
    struct InstalledFace
    {
        juce::Typeface::Ptr typeface;
        float scale = 1.0f;
    };

    using InstalledFaceFinder = std::function<InstalledFace (juce::juce_wchar)>;

    // The stand-in read from its font file, which shapes its runs; null when there is none.
    using ShapingFaceFinder = std::function<QmFontFileTypeface::Ptr()>;

    enum class Order
    {
        reading, // text that needs it laid out in reading order and shaped
        typed    // every text one glyph per character, left to right, as typed
    };

    // The stand-in, looked for when first needed: text the face draws alone never needs it.
    using StandInFinder = std::function<juce::Typeface::Ptr()>;

    // mappedCharacters: the characters the face's character map holds, in any order.
    // standIn: asked once, when a character the face does not draw is first met.
    // installedFaceFor: asked once per character that neither the face nor the stand-in draws.
    // standInShapingFace: asked once, when a run of the stand-in first needs shaping.
    QmFallbackTypeface (juce::Typeface::Ptr face, std::vector<juce::juce_wchar> mappedCharacters,
                        StandInFinder standIn, InstalledFaceFinder installedFaceFor = {},
                        ShapingFaceFinder standInShapingFace = {}, Order order = Order::reading);
    QmFallbackTypeface (juce::Typeface::Ptr face, std::vector<juce::juce_wchar> mappedCharacters,
                        juce::Typeface::Ptr standIn, InstalledFaceFinder installedFaceFor = {},
                        ShapingFaceFinder standInShapingFace = {}, Order order = Order::reading);

    // Whether text of this character is laid out by the face itself.
    bool drawsItself (juce::juce_wchar c) const noexcept;

    juce::Typeface::Ptr getFace() const { return face; }
    juce::Typeface::Ptr getStandIn() const;
    Order getOrder() const noexcept { return order; }

    // Whether the text is laid out in reading order and shaped: whether its composed form
    // needs it (else it lays out as that form does, one glyph per character). Allocates
    // nothing unless composing changes the text.
    bool laysOutShaped (const juce::String& text) const;

    // The shaper's layout of a text, in the line's units: the glyphs the characters' glyphs
    // are packed from, and the fonts they are in (0 the face, 1 the stand-in, 1 + k the k-th
    // installed face). The text is composed first; the line's clusters count in the text as
    // given.
    struct ShapedText
    {
        std::vector<QmTextShaper::Font> fonts;
        QmTextShaper::Line line;
    };

    ShapedText shape (const juce::String& text) const;
    QmTextShaper::Line shapedLine (const juce::String& text) const { return shape (text).line; }

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override;
    bool isSuitableForFont (const juce::Font& font) const override;
    bool isHinted() const override;

private:
    enum class Route
    {
        face,
        standIn,
        invisible
    };

    // A run's way: the face, nothing, or a slot (0 the stand-in, k the k-th installed face).
    static constexpr int faceRun = -1, invisibleRun = -2;

    juce::Typeface::Ptr face;
    StandInFinder standInFinder;
    mutable std::once_flag standInFound;
    mutable juce::Typeface::Ptr standIn; // read through getStandIn()
    std::bitset<256> mappedBelow256; // the common case answered without a search
    std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> mappedRanges;

    InstalledFaceFinder installedFaceFor;
    ShapingFaceFinder standInShapingFaceFinder;
    Order order;
    mutable std::once_flag standInMarkRead, standInShapingFaceRead;
    mutable QmFontFileTypeface::Ptr standInShapingFace;
    QmCompositeGlyphs composites;
    mutable juce::Path standInMark;
    // Characters the face does not draw, by the slot that draws them; the installed faces in
    // slot order. Several threads may lay text out in one typeface. The answers met last are
    // also kept where a layout reads them without the lock: a character and its slot packed
    // into one word, (c << 10) | (slot + 1), 0 for none.
    mutable std::array<std::atomic<juce::uint32>, 64> recentSlots {};
    mutable std::mutex slotLock;
    mutable std::unordered_map<juce::juce_wchar, int> slots;
    mutable std::vector<InstalledFace> installedFaces;

    // Whether the text's glyphs come from the shaper's layout: one that needs shaping, or one
    // that composing changes, which then lays out as its composed form does. Allocates nothing.
    bool goesThroughShaper (const juce::String& text) const noexcept;

    Route routeOf (juce::juce_wchar c) const noexcept;
    bool allDrawnByFace (const juce::String& text) const noexcept;
    int runOf (juce::juce_wchar c) const;
    int slotFor (juce::juce_wchar c) const;
    bool standInLacks (juce::juce_wchar c) const;
    InstalledFace typefaceOfSlot (int slot) const; // the stand-in at scale 1 for slot 0

    // Calls visit (run kind, run) for each stretch of text that goes one way.
    template <typename Visit>
    void forEachRun (const juce::String& text, Visit&& visit) const;

    QmFontFileTypeface* shapingStandIn() const;

    // Whether a font of a shaped line (0 the face, 1 the stand-in, 1 + k the k-th installed
    // face) has an outline for the character.
    bool fontDraws (int font, juce::juce_wchar c) const;
    void keepMarksWithTheirLetters (const std::vector<juce::juce_wchar>& characters, std::vector<int>& fontOf) const;

    // The shaped layout as one glyph per character; false when the composites ran out.
    bool packShaped (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets);
};
