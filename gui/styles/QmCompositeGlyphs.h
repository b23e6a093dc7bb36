#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

class QmFontFileTypeface;

// Glyphs drawn as several glyphs of other typefaces, each at an offset and a scale: what one
// character of a shaped line draws (a letter with its marks, a conjunct, or the clusters that
// fall to it when the line is handed to the framework one glyph per character). The framework
// caches drawn glyphs by number for as long as it likes, so a composite keeps its number for
// the table's life: the table only grows, equal composites share one number, and it is bounded.
// Safe from any thread.
class QmCompositeGlyphs
{
public:
    struct Part
    {
        juce::Typeface* typeface = nullptr; // draws glyph by the typeface's own glyph number
        QmFontFileTypeface* file = nullptr; // when set, draws glyph by its index in the font file instead
        int glyph = 0;
        float scale = 1.0f;                 // the part's units to the composite's
        float x = 0.0f, y = 0.0f;           // its origin, in the composite's units (y down)

        bool operator== (const Part&) const noexcept;
    };

    static constexpr int capacity = 1 << 16;

    // The number of the composite of these parts (from 0), added when new; -1 when the table is
    // full. The typefaces must outlive the table.
    int numberOf (const std::vector<Part>& parts);

    int size() const noexcept { return count.load (std::memory_order_relaxed); }

    // The parts' outlines, placed; false for a number the table does not hold.
    bool getOutline (int number, juce::Path& path) const;

    // As the framework's typefaces make them from an outline; null when nothing is drawn.
    juce::EdgeTable* getEdgeTable (int number, const juce::AffineTransform& transform) const;

private:
    mutable std::mutex lock;
    std::vector<std::vector<Part>> composites;
    std::unordered_multimap<size_t, int> byHash;
    std::atomic<int> count { 0 };
};
