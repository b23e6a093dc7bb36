#include "gui/styles/QmFallbackTypeface.h"

#include <algorithm>

namespace
{
bool isInvisibleFormatCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 0x200b && c <= 0x200f)    // zero-width space and joiners, direction marks
           || (c >= 0x202a && c <= 0x202e) // direction embeddings
           || (c >= 0x2060 && c <= 0x2064) // word joiner, invisible operators
           || (c >= 0xfe00 && c <= 0xfe0f) // variation selectors (emoji or text presentation)
           || c == 0xfeff                  // byte-order mark
           || (c >= 0xe0100 && c <= 0xe01ef);
}
} // namespace

QmFallbackTypeface::QmFallbackTypeface (juce::Typeface::Ptr faceToUse, std::vector<juce::juce_wchar> mappedCharacters,
                                        juce::Typeface::Ptr standInToUse, InstalledFaceFinder finder)
    : juce::Typeface (faceToUse->getName(), faceToUse->getStyle()),
      face (std::move (faceToUse)),
      standIn (std::move (standInToUse)),
      installedFaceFor (std::move (finder))
{
    std::sort (mappedCharacters.begin(), mappedCharacters.end());

    for (auto c : mappedCharacters)
    {
        if (c < 256)
            mappedBelow256.set ((size_t) c);
        else if (! mappedRanges.empty() && mappedRanges.back().second + 1 >= c)
            mappedRanges.back().second = std::max (mappedRanges.back().second, c);
        else
            mappedRanges.emplace_back (c, c);
    }
}

QmFallbackTypeface::Route QmFallbackTypeface::routeOf (juce::juce_wchar c) const noexcept
{
    if (c < 256)
        return mappedBelow256.test ((size_t) c) || c < 0x20 || c == 0x7f ? Route::face : Route::standIn;

    const auto after = std::upper_bound (mappedRanges.begin(), mappedRanges.end(), c,
                                         [] (juce::juce_wchar value, const auto& range) { return value < range.first; });

    if (after != mappedRanges.begin() && c <= std::prev (after)->second)
        return Route::face;

    if (juce::CharacterFunctions::isWhitespace (c))
        return Route::face;

    return isInvisibleFormatCharacter (c) ? Route::invisible : Route::standIn;
}

bool QmFallbackTypeface::drawsItself (juce::juce_wchar c) const noexcept
{
    return routeOf (c) == Route::face;
}

bool QmFallbackTypeface::allDrawnByFace (const juce::String& text) const noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (routeOf (t.getAndAdvance()) != Route::face)
            return false;

    return true;
}

int QmFallbackTypeface::runOf (juce::juce_wchar c) const
{
    switch (routeOf (c))
    {
        case Route::face:      return faceRun;
        case Route::invisible: return invisibleRun;
        case Route::standIn:   break;
    }

    return slotFor (c);
}

int QmFallbackTypeface::slotFor (juce::juce_wchar c) const
{
    auto& recent = recentSlots[(size_t) c % recentSlots.size()];
    if (const auto packed = recent.load (std::memory_order_acquire); packed >> 10 == (juce::uint32) c)
        return (int) (packed & 0x3ff) - 1;

    const auto remember = [&recent, c] (int slot)
    {
        recent.store (((juce::uint32) c << 10) | (juce::uint32) (slot + 1), std::memory_order_release);
        return slot;
    };

    {
        const std::scoped_lock guard (slotLock);
        if (const auto known = slots.find (c); known != slots.end())
            return remember (known->second);
    }

    // Decided outside the lock: the finder may take a while the first time, and the stand-in
    // is only read. Two threads deciding one character at once decide alike.
    const auto installed = installedFaceFor != nullptr && standInLacks (c) ? installedFaceFor (c) : InstalledFace {};

    const std::scoped_lock guard (slotLock);
    if (const auto known = slots.find (c); known != slots.end())
        return remember (known->second);

    int slot = 0;
    if (installed.typeface != nullptr)
    {
        const auto at = std::find_if (installedFaces.begin(), installedFaces.end(),
                                      [&] (const InstalledFace& f) { return f.typeface == installed.typeface; });
        if (at != installedFaces.end())
            slot = (int) (at - installedFaces.begin()) + 1;
        else if ((int) installedFaces.size() < maxInstalledFaces)
        {
            installedFaces.push_back (installed);
            slot = (int) installedFaces.size();
        }
    }

    slots.emplace (c, slot);
    return remember (slot);
}

// The stand-in lays a character it lacks out as its missing-glyph mark; the mark is read once,
// from a code point no font maps.
bool QmFallbackTypeface::standInLacks (juce::juce_wchar c) const
{
    const auto outlineOf = [this] (juce::juce_wchar character)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        standIn->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;
        if (! glyphs.isEmpty())
            standIn->getOutlineForGlyph (glyphs.getFirst(), outline);
        return outline;
    };

    std::call_once (standInMarkRead, [&] { standInMark = outlineOf (0xffff); });
    return outlineOf (c) == standInMark;
}

QmFallbackTypeface::InstalledFace QmFallbackTypeface::typefaceOfSlot (int slot) const
{
    if (slot == 0)
        return { standIn, 1.0f };

    const std::scoped_lock guard (slotLock);
    return slot <= (int) installedFaces.size() ? installedFaces[(size_t) slot - 1] : InstalledFace { standIn, 1.0f };
}

template <typename Visit>
void QmFallbackTypeface::forEachRun (const juce::String& text, Visit&& visit) const
{
    auto t = text.getCharPointer();
    auto run = t.isEmpty() ? faceRun : runOf (*t);

    while (! t.isEmpty())
    {
        const auto start = t;
        auto next = run;

        do
            ++t;
        while (! t.isEmpty() && (next = runOf (*t)) == run);

        visit (run, juce::String (start, t));
        run = next;
    }
}

float QmFallbackTypeface::getAscent() const                 { return face->getAscent(); }
float QmFallbackTypeface::getDescent() const                { return face->getDescent(); }
float QmFallbackTypeface::getHeightToPointsFactor() const   { return face->getHeightToPointsFactor(); }
bool QmFallbackTypeface::isHinted() const                   { return face->isHinted(); }

bool QmFallbackTypeface::isSuitableForFont (const juce::Font& font) const
{
    return face->isSuitableForFont (font);
}

float QmFallbackTypeface::getStringWidth (const juce::String& text)
{
    if (allDrawnByFace (text))
        return face->getStringWidth (text);

    float width = 0.0f;
    forEachRun (text,
                [&] (int kind, const juce::String& run)
                {
                    if (kind == faceRun)
                        width += face->getStringWidth (run);
                    else if (kind != invisibleRun)
                    {
                        const auto borrowed = typefaceOfSlot (kind);
                        width += borrowed.typeface->getStringWidth (run) * borrowed.scale;
                    }
                });
    return width;
}

void QmFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    if (allDrawnByFace (text))
    {
        face->getGlyphPositions (text, glyphs, xOffsets);
        return;
    }

    // The runs are laid out one after another; callers pair glyphs with characters, so every
    // character gets one glyph, as each run's typeface gives them.
    float x = 0.0f;
    xOffsets.add (0.0f);

    forEachRun (text,
                [&] (int kind, const juce::String& run)
                {
                    if (kind == invisibleRun)
                    {
                        for (int i = 0; i < run.length(); ++i)
                        {
                            glyphs.add (invisibleGlyph);
                            xOffsets.add (x);
                        }
                        return;
                    }

                    const auto by = kind == faceRun ? InstalledFace { face, 1.0f } : typefaceOfSlot (kind);
                    const auto tag = kind == faceRun ? 0 : (standInGlyph | (kind << slotShift));
                    juce::Array<int> runGlyphs;
                    juce::Array<float> runOffsets;
                    by.typeface->getGlyphPositions (run, runGlyphs, runOffsets);

                    for (int i = 0; i < runGlyphs.size(); ++i)
                    {
                        glyphs.add (runGlyphs[i] | tag);
                        xOffsets.add (x + runOffsets[i + 1] * by.scale);
                    }

                    x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast() * by.scale;
                });
}

bool QmFallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    if (glyphNumber == invisibleGlyph)
    {
        path.clear();
        return true;
    }

    if ((glyphNumber & standInGlyph) != 0)
    {
        const auto by = typefaceOfSlot ((glyphNumber & ~standInGlyph) >> slotShift);
        const auto found = by.typeface->getOutlineForGlyph (glyphNumber & characterBits, path);
        if (by.scale != 1.0f)
            path.applyTransform (juce::AffineTransform::scale (by.scale));
        return found;
    }

    return face->getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* QmFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight)
{
    if (glyphNumber == invisibleGlyph)
        return nullptr;

    if ((glyphNumber & standInGlyph) != 0)
    {
        const auto by = typefaceOfSlot ((glyphNumber & ~standInGlyph) >> slotShift);
        return by.scale == 1.0f ? by.typeface->getEdgeTableForGlyph (glyphNumber & characterBits, transform, fontHeight)
                                : by.typeface->getEdgeTableForGlyph (glyphNumber & characterBits,
                                                                     juce::AffineTransform::scale (by.scale).followedBy (transform),
                                                                     fontHeight * by.scale);
    }

    return face->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
