#pragma once

#include <juce_graphics/juce_graphics.h>

#include <bitset>
#include <utility>
#include <vector>

// An embedded face that hands the characters it lacks to a stand-in (the system's sans-serif
// face). The framework's font-file typefaces on Linux draw the font's missing-glyph box for
// every character the file does not map and never reach their own fallback, so a preset named
// in Cyrillic would show boxes. Here text is cut into runs: runs the face maps (and white
// space and control characters, whose widths the layouts already rely on) are measured and
// drawn by the face exactly as before; every other character by the stand-in. Invisible
// format characters (joiners, direction marks, variation selectors) that neither maps draw
// nothing and take no room.
//
// Glyph numbers: the face's are passed through; the stand-in's carry standInGlyph, so an
// outline or edge-table request goes back to the typeface that laid the glyph out.
class QmFallbackTypeface : public juce::Typeface
{
public:
    static constexpr int standInGlyph = 1 << 30;
    static constexpr int invisibleGlyph = standInGlyph | (standInGlyph - 1);

    // mappedCharacters: the characters the face's character map holds, in any order.
    QmFallbackTypeface (juce::Typeface::Ptr face, std::vector<juce::juce_wchar> mappedCharacters,
                        juce::Typeface::Ptr standIn);

    // Whether text of this character is laid out by the face itself.
    bool drawsItself (juce::juce_wchar c) const noexcept;

    juce::Typeface::Ptr getFace() const { return face; }
    juce::Typeface::Ptr getStandIn() const { return standIn; }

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

    juce::Typeface::Ptr face, standIn;
    std::bitset<256> mappedBelow256; // the common case answered without a search
    std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> mappedRanges;

    Route routeOf (juce::juce_wchar c) const noexcept;
    bool allDrawnByFace (const juce::String& text) const noexcept;

    // Calls visit (route, run) for each stretch of text that goes one way.
    template <typename Visit>
    void forEachRun (const juce::String& text, Visit&& visit) const;
};
