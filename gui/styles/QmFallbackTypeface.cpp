#include "gui/styles/QmFallbackTypeface.h"

#include <algorithm>
#include <mutex>
#include <numeric>

namespace
{
// What the framework takes for white space when it lays text out: it draws no glyph there.
bool frameworkSkips (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isWhitespace (c) || c == 0x00a0 || c == 0x2007 || c == 0x202f || c == 0x2060;
}

bool isInvisibleFormatCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 0x200b && c <= 0x200f)    // zero-width space and joiners, direction marks
           || c == 0x034f || c == 0x061c   // the grapheme joiner, the Arabic letter mark
           || (c >= 0x202a && c <= 0x202e) // direction embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069) // direction isolates
           || (c >= 0x2060 && c <= 0x2064) // word joiner, invisible operators
           || (c >= 0xfe00 && c <= 0xfe0f) // variation selectors (emoji or text presentation)
           || c == 0xfeff                  // byte-order mark
           || (c >= 0xe0100 && c <= 0xe01ef);
}
} // namespace

QmFallbackTypeface::QmFallbackTypeface (juce::Typeface::Ptr faceToUse, std::vector<juce::juce_wchar> mappedCharacters,
                                        juce::Typeface::Ptr standInToUse, InstalledFaceFinder finder,
                                        ShapingFaceFinder shapingFaceFinder, Order orderToUse)
    : QmFallbackTypeface (std::move (faceToUse), std::move (mappedCharacters), [standInToUse] { return standInToUse; },
                          std::move (finder), std::move (shapingFaceFinder), orderToUse)
{
}

QmFallbackTypeface::QmFallbackTypeface (juce::Typeface::Ptr faceToUse, std::vector<juce::juce_wchar> mappedCharacters,
                                        StandInFinder standInToFind, InstalledFaceFinder finder,
                                        ShapingFaceFinder shapingFaceFinder, Order orderToUse)
    : juce::Typeface (faceToUse->getName(), faceToUse->getStyle()),
      face (std::move (faceToUse)),
      standInFinder (std::move (standInToFind)),
      installedFaceFor (std::move (finder)),
      standInShapingFaceFinder (std::move (shapingFaceFinder)),
      order (orderToUse)
{
    // The character tables the shaping checks read are made once here, so a check during a
    // paint allocates nothing.
    QmTextShaper::needsShaping (0x0301);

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

namespace
{
// The framework's typefaces load glyphs as they are first asked for, unguarded: the stand-in
// and the installed faces are used by one thread at a time, whichever threads lay text out.
std::recursive_mutex borrowedFacesInUse;
} // namespace

juce::Typeface::Ptr QmFallbackTypeface::getStandIn() const
{
    std::call_once (standInFound, [this] { standIn = standInFinder(); });
    return standIn;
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
        const auto standInFace = getStandIn();
        const std::scoped_lock inUse (borrowedFacesInUse);
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        standInFace->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;
        if (! glyphs.isEmpty())
            standInFace->getOutlineForGlyph (glyphs.getFirst(), outline);
        return outline;
    };

    std::call_once (standInMarkRead, [&] { standInMark = outlineOf (0xffff); });
    return outlineOf (c) == standInMark;
}

QmFallbackTypeface::InstalledFace QmFallbackTypeface::typefaceOfSlot (int slot) const
{
    if (slot > 0)
    {
        const std::scoped_lock guard (slotLock);
        if (slot <= (int) installedFaces.size())
            return installedFaces[(size_t) slot - 1];
    }

    return { getStandIn(), 1.0f };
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

bool QmFallbackTypeface::laysOutShaped (const juce::String& text) const
{
    if (order == Order::typed || composites.size() >= QmCompositeGlyphs::capacity)
        return false;

    // As the composed text needs it: a letter typed with its accent apart is no mark.
    return QmTextShaper::changesWhenComposed (text) ? QmTextShaper::needsShaping (QmTextShaper::composed (text))
                                                    : QmTextShaper::needsShaping (text);
}

bool QmFallbackTypeface::goesThroughShaper (const juce::String& text) const noexcept
{
    if (order == Order::typed || composites.size() >= QmCompositeGlyphs::capacity)
        return false;

    return QmTextShaper::needsShaping (text) || QmTextShaper::changesWhenComposed (text);
}

QmFontFileTypeface* QmFallbackTypeface::shapingStandIn() const
{
    std::call_once (standInShapingFaceRead,
                    [this]
                    {
                        if (standInShapingFaceFinder != nullptr)
                            standInShapingFace = standInShapingFaceFinder();
                    });
    return standInShapingFace.get();
}

bool QmFallbackTypeface::fontDraws (int font, juce::juce_wchar c) const
{
    if (font == 0)
        return drawsItself (c);

    if (font == 1)
        return ! standInLacks (c);

    const auto installed = typefaceOfSlot (font - 1);
    if (auto* file = dynamic_cast<QmFontFileTypeface*> (installed.typeface.get()))
        return file->draws (c);

    return false;
}

void QmFallbackTypeface::keepMarksWithTheirLetters (const std::vector<juce::juce_wchar>& characters, std::vector<int>& fontOf) const
{
    // A letter and the marks after it that no composition took in are drawn in one font where
    // one draws them all, so the marks are placed on that letter: the letter's own font, else
    // the first font of a mark that also draws the letter. The face cannot place a mark on a
    // letter (it is not read from a file that can be shaped), so its letters with marks go to
    // the stand-in where that draws them.
    for (size_t start = 0; start < characters.size();)
    {
        auto end = start + 1;
        while (end < characters.size() && QmTextShaper::continuesCluster (characters[end]))
            ++end;

        const auto drawnBy = [&] (int font)
        {
            for (auto at = start; at < end; ++at)
                if (fontOf[at] >= 0 && fontOf[at] != font && ! fontDraws (font, characters[at]))
                    return false;
            return true;
        };

        bool mixed = false, marked = false;
        for (auto at = start + 1; at < end; ++at)
        {
            mixed = mixed || (fontOf[at] >= 0 && fontOf[at] != fontOf[start]);
            marked = marked || (fontOf[at] >= 0 && QmTextShaper::needsShaping (characters[at]));
        }

        const bool faceWithMarks = fontOf[start] == 0 && marked;

        if ((mixed || faceWithMarks) && fontOf[start] >= 0)
        {
            std::vector<int> candidates;
            if (faceWithMarks)
                candidates.push_back (1);
            candidates.push_back (fontOf[start]);
            for (auto at = start + 1; at < end; ++at)
                if (fontOf[at] >= 0 && std::find (candidates.begin(), candidates.end(), fontOf[at]) == candidates.end())
                    candidates.push_back (fontOf[at]);

            for (auto font : candidates)
            {
                if (! drawnBy (font))
                    continue;

                for (auto at = start; at < end; ++at)
                    if (fontOf[at] >= 0)
                        fontOf[at] = font;
                break;
            }
        }

        start = end;
    }
}

QmFallbackTypeface::ShapedText QmFallbackTypeface::shape (const juce::String& text) const
{
    // A letter typed with its marks apart, or a syllable in its jamo, lays out as typed whole.
    const auto composed = QmTextShaper::compose (text);

    std::vector<juce::juce_wchar> characters;
    std::vector<int> fontOf;
    characters.reserve ((size_t) composed.text.length());
    fontOf.reserve ((size_t) composed.text.length());
    bool anyMark = false;

    for (auto t = composed.text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        const auto run = runOf (c);
        characters.push_back (c);
        fontOf.push_back (run == faceRun ? 0 : run == invisibleRun ? -1 : run + 1);
        anyMark = anyMark || (characters.size() > 1 && QmTextShaper::continuesCluster (c));
    }

    if (anyMark)
        keepMarksWithTheirLetters (characters, fontOf);

    bool standInDraws = false, standInShapes = false;
    for (size_t i = 0; i < characters.size(); ++i)
    {
        standInDraws = standInDraws || fontOf[i] == 1;
        standInShapes = standInShapes || (fontOf[i] == 1 && QmTextShaper::needsShaping (characters[i]));
    }

    ShapedText shaped;
    shaped.fonts.push_back ({ face.get(), nullptr, 1.0f });
    // The stand-in is looked for only once a run of it is drawn, its file once one needs shaping.
    shaped.fonts.push_back ({ standInDraws ? getStandIn().get() : nullptr, standInShapes ? shapingStandIn() : nullptr, 1.0f });
    {
        const std::scoped_lock guard (slotLock);
        for (const auto& installed : installedFaces)
            shaped.fonts.push_back ({ installed.typeface.get(), dynamic_cast<QmFontFileTypeface*> (installed.typeface.get()),
                                      installed.scale });
    }

    shaped.line = QmTextShaper::layOut (composed.text, shaped.fonts, fontOf);
    QmTextShaper::toTypedPlaces (shaped.line, composed.typedAt);
    return shaped;
}

// The framework pairs glyph i with character i, hides the glyphs of white-space characters and
// takes each glyph's room as the distance to the next one's position. So the line's clusters,
// in visual order, are given places one per character from the left: a cluster's first place
// takes its room and draws it, its other places are empty at its end. Where a white-space
// character's place would draw a cluster, the next character that is not white space (else
// the one before) takes that place into its own and draws it; the places between keep no room.
// A place draws its glyphs through the typeface's own glyph number where that is one glyph at
// its origin, else through a composite.
bool QmFallbackTypeface::packShaped (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    const auto shaped = shape (text);
    const auto& line = shaped.line;

    std::vector<juce::juce_wchar> characters;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        characters.push_back (t.getAndAdvance());
    const auto n = (int) characters.size();

    std::vector<int> clusterOfPlace;
    std::vector<float> cut;
    for (int k = 0; k < (int) line.clusters.size(); ++k)
    {
        const auto& cluster = line.clusters[(size_t) k];
        clusterOfPlace.push_back (k);
        cut.push_back (cluster.x);
        for (int m = 1; m < cluster.numCharacters; ++m)
        {
            clusterOfPlace.push_back (-1);
            cut.push_back (cluster.x + cluster.advance);
        }
    }

    if ((int) cut.size() != n)
        return false;

    cut.push_back (line.width);
    for (size_t i = 1; i < cut.size(); ++i)
        cut[i] = std::max (cut[i], cut[i - 1]);

    const auto skipped = [&] (int i) { return frameworkSkips (characters[(size_t) i]); };
    const auto draws = [&] (int place)
    {
        if (clusterOfPlace[(size_t) place] < 0)
            return false;
        const auto& cluster = line.clusters[(size_t) clusterOfPlace[(size_t) place]];
        return cluster.numGlyphs > 0 && ! (cluster.numCharacters == 1 && skipped (cluster.firstCharacter));
    };

    std::vector<int> owner ((size_t) n);
    std::iota (owner.begin(), owner.end(), 0);

    // Within each paragraph: a place stays on its line however the framework breaks lines.
    for (int start = 0; start < n;)
    {
        auto end = start;
        while (end < n && ! QmTextShaper::endsParagraph (characters[(size_t) end]))
            ++end;

        for (int i = start; i < end; ++i)
        {
            if (! skipped (i) || ! draws (i))
                continue;

            auto next = i + 1;
            while (next < end && skipped (next))
                ++next;

            if (next < end)
            {
                for (int k = i; k <= next; ++k)
                    owner[(size_t) k] = next;
                for (int k = i + 1; k <= next; ++k)
                    cut[(size_t) k] = cut[(size_t) i];
                i = next;
                continue;
            }

            auto before = i - 1;
            while (before >= start && skipped (before))
                --before;

            if (before >= start)
            {
                for (int k = before; k < end; ++k)
                    owner[(size_t) k] = before;
                for (int k = before + 1; k < end; ++k)
                    cut[(size_t) k] = cut[(size_t) end];
            }
            break;
        }

        start = end + 1;
    }

    std::vector<std::vector<int>> placesOf ((size_t) n);
    for (int place = 0; place < n; ++place)
        if (draws (place))
            placesOf[(size_t) owner[(size_t) place]].push_back (place);

    for (int i = 0; i < n; ++i)
    {
        std::vector<QmCompositeGlyphs::Part> parts;
        int lastFont = 0;

        for (auto place : placesOf[(size_t) i])
        {
            const auto& cluster = line.clusters[(size_t) clusterOfPlace[(size_t) place]];
            for (int g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.numGlyphs; ++g)
            {
                const auto& glyph = line.glyphs[(size_t) g];
                const auto& font = shaped.fonts[(size_t) glyph.font];
                parts.push_back ({ font.typeface, glyph.byIndex ? font.shaping : nullptr, glyph.glyph, font.scale,
                                   glyph.x - cut[(size_t) i], glyph.y });
                lastFont = glyph.font;
            }
        }

        if (parts.empty())
        {
            glyphs.add (invisibleGlyph);
            continue;
        }

        // One glyph of a typeface, where its character's place starts: the glyph as the runs
        // above number it (font 0 is the face, font 1 + k slot k).
        const auto& only = parts.front();
        if (parts.size() == 1 && only.file == nullptr && only.x == 0.0f && only.y == 0.0f)
        {
            glyphs.add (lastFont == 0 ? only.glyph : (standInGlyph | ((lastFont - 1) << slotShift) | only.glyph));
            continue;
        }

        const auto number = composites.numberOf (parts);
        if (number < 0)
            return false;
        glyphs.add (compositeGlyph | number);
    }

    for (auto x : cut)
        xOffsets.add (x);
    return true;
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
    // Shaped first: the face maps some marks, but draws them as letters of their own.
    if (goesThroughShaper (text))
        return shape (text).line.width;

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
                        const std::scoped_lock inUse (borrowedFacesInUse);
                        width += borrowed.typeface->getStringWidth (run) * borrowed.scale;
                    }
                });
    return width;
}

void QmFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    if (goesThroughShaper (text))
    {
        juce::Array<int> shapedGlyphs;
        juce::Array<float> shapedOffsets;
        if (packShaped (text, shapedGlyphs, shapedOffsets))
        {
            glyphs.addArray (shapedGlyphs);
            xOffsets.addArray (shapedOffsets);
            return;
        }
    }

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
                    {
                        std::unique_lock inUse (borrowedFacesInUse, std::defer_lock);
                        if (kind != faceRun)
                            inUse.lock();
                        by.typeface->getGlyphPositions (run, runGlyphs, runOffsets);
                    }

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

    if ((glyphNumber & ~characterBits) == compositeGlyph)
        return composites.getOutline (glyphNumber & characterBits, path);

    if ((glyphNumber & standInGlyph) != 0)
    {
        const auto by = typefaceOfSlot ((glyphNumber & ~standInGlyph) >> slotShift);
        const std::scoped_lock inUse (borrowedFacesInUse);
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

    if ((glyphNumber & ~characterBits) == compositeGlyph)
        return composites.getEdgeTable (glyphNumber & characterBits, transform);

    if ((glyphNumber & standInGlyph) != 0)
    {
        const auto by = typefaceOfSlot ((glyphNumber & ~standInGlyph) >> slotShift);
        const std::scoped_lock inUse (borrowedFacesInUse);
        return by.scale == 1.0f ? by.typeface->getEdgeTableForGlyph (glyphNumber & characterBits, transform, fontHeight)
                                : by.typeface->getEdgeTableForGlyph (glyphNumber & characterBits,
                                                                     juce::AffineTransform::scale (by.scale).followedBy (transform),
                                                                     fontHeight * by.scale);
    }

    return face->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
