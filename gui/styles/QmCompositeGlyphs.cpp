/*
 * Turns lists of placed glyphs into stable numbers and draws them back from those numbers. A list
 * is hashed, looked up and, if new, appended under the lock; its index is its number. Drawing
 * copies the list out under the same lock, then merges the parts' outlines into one path, from
 * which the edge table is built.
 */
#include "gui/styles/QmCompositeGlyphs.h"

#include "gui/styles/QmFontFileTypeface.h"

#include <functional>

namespace
{
size_t hashOfParts (const std::vector<QmCompositeGlyphs::Part>& parts)
{
    size_t hash = parts.size();
    // Each step depends on the hash so far, so the order of the parts counts as well as their
    // values.
    const auto mix = [&hash] (size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };

    for (const auto& p : parts)
    {
        mix (std::hash<const void*>() (p.typeface));
        mix (std::hash<const void*>() (p.file));
        mix (std::hash<int>() (p.glyph));
        mix (std::hash<float>() (p.scale));
        mix (std::hash<float>() (p.x));
        mix (std::hash<float>() (p.y));
    }

    return hash;
}
} // namespace

bool QmCompositeGlyphs::Part::operator== (const Part& other) const noexcept
{
    return typeface == other.typeface && file == other.file && glyph == other.glyph && scale == other.scale && x == other.x
           && y == other.y;
}

int QmCompositeGlyphs::numberOf (const std::vector<Part>& parts)
{
    const auto hash = hashOfParts (parts);
    const std::scoped_lock guard (lock);

    // Different lists can share a hash, so each candidate is compared in full.
    const auto [from, to] = byHash.equal_range (hash);
    for (auto at = from; at != to; ++at)
        if (composites[(size_t) at->second] == parts)
            return at->second;

    // Checked after the search, so a full table still finds the composites it holds.
    if ((int) composites.size() >= capacity)
        return -1;

    composites.push_back (parts);
    const auto number = (int) composites.size() - 1;
    byHash.emplace (hash, number);
    count.store (number + 1, std::memory_order_relaxed);
    return number;
}

bool QmCompositeGlyphs::getOutline (int number, juce::Path& path) const
{
    std::vector<Part> parts;
    {
        const std::scoped_lock guard (lock);
        if (number < 0 || number >= (int) composites.size())
            return false;
        // A copy, since another thread's push_back may move the stored lists once the lock is
        // released.
        parts = composites[(size_t) number];
    }

    // Drawn outside the lock: the typefaces take locks of their own.
    path.clear();
    for (const auto& part : parts)
    {
        juce::Path outline;
        if (part.file != nullptr)
            part.file->getOutlineForGlyphIndex (part.glyph, outline);
        else
            part.typeface->getOutlineForGlyph (part.glyph, outline);

        // Scaled first, then moved, so the offset is not scaled: at scale 0.5 and x = 10, a point
        // at 4 lands at 12.
        path.addPath (outline, juce::AffineTransform::scale (part.scale).translated (part.x, part.y));
    }

    return true;
}

juce::EdgeTable* QmCompositeGlyphs::getEdgeTable (int number, const juce::AffineTransform& transform) const
{
    juce::Path path;
    if (! getOutline (number, path) || path.isEmpty())
        return nullptr;

    // The caller owns the new table.
    return new juce::EdgeTable (path.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (1, 0), path, transform);
}
