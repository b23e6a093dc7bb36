/*
 * Reads the glyphs and the Unicode map out of parsed font tables, gathers them over several
 * subsets and writes one set of tables again. The constructor takes the first font whole; add then
 * copies the glyphs that new characters reach and gives them numbers after the existing ones. Both
 * pass through takeLimitsAndRanges, so the limits and range bits cover what was joined. result
 * builds its tables from that gathered state without changing it, so it can be called between
 * additions. Reads outside a table, and data that contradicts itself, end in a std::runtime_error.
 */
#include "tools/fonts/FontMerge.h"

#include <functional>
#include <stdexcept>

using namespace FontBytes;

namespace
{
// Offsets into the tables (TrueType reference).
constexpr size_t headUnitsPerEm = 18, headBounds = 36, headLocaFormat = 50;
constexpr size_t hheaMaxAdvance = 10, hheaMinLeft = 12, hheaMinRight = 14, hheaMaxExtent = 16, hheaMetricCount = 34;
constexpr size_t maxpGlyphCount = 4, maxpLimitsStart = 6, maxpLimitsEnd = 32;
constexpr size_t os2UnicodeRanges = 42, os2FirstChar = 64, os2LastChar = 66, os2CodePages = 78;

// Composite glyph component flags.
constexpr juce::uint16 argsAreWords = 0x0001, hasScale = 0x0008, moreComponents = 0x0020, hasXYScale = 0x0040,
                       hasTwoByTwo = 0x0080;

// One glyph as a font stores it, its component numbers still those of that font.
struct SourceGlyph
{
    juce::MemoryBlock data;
    juce::uint16 advance;
    juce::int16 leftBearing;
};

std::vector<SourceGlyph> readGlyphs (const FontTables& font)
{
    const auto& head = font.get ("head");
    const auto& loca = font.get ("loca");
    const auto& glyf = font.get ("glyf");
    const auto& hmtx = font.get ("hmtx");
    const auto count = u16 (font.get ("maxp"), maxpGlyphCount);
    const auto metrics = u16 (font.get ("hhea"), hheaMetricCount);
    // The head table says how loca stores its offsets: 0 for 16-bit entries, otherwise 32-bit
    // ones.
    const bool longOffsets = s16 (head, headLocaFormat) != 0;

    // Without a full metric there is no advance to share, and metrics - 1u below would wrap round.
    if (metrics == 0)
        throw std::runtime_error ("no horizontal metrics");

    // Short entries hold half the byte offset, so a stored 100 means byte 200.
    const auto offset = [&] (size_t i) { return longOffsets ? (size_t) u32 (loca, 4 * i) : 2 * (size_t) u16 (loca, 2 * i); };

    std::vector<SourceGlyph> result;
    // loca holds one entry more than there are glyphs: the end of glyph i is the start of glyph i
    // + 1, and equal offsets mean a glyph without an outline.
    for (size_t i = 0; i < count; ++i)
    {
        const auto start = offset (i), end = offset (i + 1);
        if (end < start)
            throw std::runtime_error ("glyph offsets run backwards");

        // Glyphs past the last full metric share its advance and list only a bearing.
        const auto advance = u16 (hmtx, 4 * (size_t) juce::jmin<size_t> (i, metrics - 1u));
        // Full metrics take 4 bytes (advance, bearing); the bare bearings of 2 bytes follow them.
        // With 3 full metrics, glyph 5 takes its advance from byte 8 (metric 2) and its bearing
        // from byte 4 * 3 + 2 * (5 - 3) = 16.
        const auto bearing = i < metrics ? s16 (hmtx, 4 * i + 2) : s16 (hmtx, 4 * (size_t) metrics + 2 * (i - metrics));
        result.push_back ({ slice (glyf, start, end - start), advance, bearing });
    }

    return result;
}

// Reads a segment subtable starting at byte at of cmap into out. Its four parallel arrays hold one
// 16-bit entry per segment: last characters, first characters, deltas and range offsets.
void readFormat4 (const juce::MemoryBlock& cmap, size_t at, std::map<juce::uint32, juce::uint16>& out)
{
    // The field holds twice the segment count. The 2 extra bytes between ends and starts are a
    // padding field.
    const size_t segments = u16 (cmap, at + 6) / 2;
    const auto ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               rangeOffsets = deltas + 2 * segments;

    for (size_t s = 0; s < segments; ++s)
    {
        const auto first = u16 (cmap, starts + 2 * s), last = u16 (cmap, ends + 2 * s);
        const auto delta = u16 (cmap, deltas + 2 * s), rangeOffset = u16 (cmap, rangeOffsets + 2 * s);

        // 0xffff is left out because the closing segment that ends the list covers it and stands
        // for no character.
        for (juce::uint32 c = first; c <= last && c != 0xffff; ++c)
        {
            juce::uint16 glyph = 0;
            // Without a range offset the glyph is character plus delta, modulo 65536. Otherwise
            // the offset counts from the position of its own array entry to a list of glyph
            // numbers, and a 0 found there means no glyph, so the delta is not added to it.
            if (rangeOffset == 0)
                glyph = (juce::uint16) (c + delta);
            else if (const auto g = u16 (cmap, rangeOffsets + 2 * s + rangeOffset + 2 * (c - first)); g != 0)
                glyph = (juce::uint16) (g + delta);

            // A character without a glyph stays out of the map, so that a later subset can still
            // supply it.
            if (glyph != 0)
                out[c] = glyph;
        }
    }
}

// Reads a subtable of 12-byte groups: first character, last character and the glyph of the first.
// A group from 0x1F600 to 0x1F602 with glyph 40 gives 40, 41 and 42.
void readFormat12 (const juce::MemoryBlock& cmap, size_t at, std::map<juce::uint32, juce::uint16>& out)
{
    const auto groups = u32 (cmap, at + 12);

    for (size_t g = 0; g < groups; ++g)
    {
        const auto entry = at + 16 + 12 * g;
        const auto first = u32 (cmap, entry), last = u32 (cmap, entry + 4), glyph = u32 (cmap, entry + 8);

        // The upper bound also keeps the loop below finite: a last of 0xffffffff could never be
        // passed by a 32-bit c.
        if (last < first || last > 0x10ffff)
            throw std::runtime_error ("bad character range");

        for (auto c = first; c <= last; ++c)
            out[c] = (juce::uint16) (glyph + (c - first));
    }
}

// The Unicode map of the font: the full-repertoire subtable when there is one, else the
// basic-plane one.
std::map<juce::uint32, juce::uint16> readCharacterMap (const FontTables& font)
{
    const auto& cmap = font.get ("cmap");
    const auto count = u16 (cmap, 2);
    // 0 stands for "not found"; no subtable can start there, as the cmap header does.
    size_t format4 = 0, format12 = 0;

    for (size_t i = 0; i < count; ++i)
    {
        const auto platform = u16 (cmap, 4 + 8 * i), encoding = u16 (cmap, 6 + 8 * i);
        const auto at = (size_t) u32 (cmap, 8 + 8 * i);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));

        // The format is the subtable's first field. When several subtables qualify, the last of
        // format 12 is used, but the first of format 4.
        if (unicode && u16 (cmap, at) == 12)
            format12 = at;
        else if (unicode && u16 (cmap, at) == 4 && format4 == 0)
            format4 = at;
    }

    std::map<juce::uint32, juce::uint16> result;
    if (format12 != 0)
        readFormat12 (cmap, format12, result);
    else if (format4 != 0)
        readFormat4 (cmap, format4, result);
    else
        throw std::runtime_error ("no Unicode character map");

    return result;
}

// Calls visit with the offset of each component's glyph number in a composite glyph.
void forEachComponent (const juce::MemoryBlock& glyph, const std::function<void (size_t)>& visit)
{
    // A glyph starts with a contour count and four bounds, 10 bytes in all; a negative count marks
    // a composite. Empty and simple glyphs have no components to visit.
    if (glyph.getSize() < 10 || s16 (glyph, 0) >= 0)
        return;

    for (size_t at = 10;;)
    {
        const auto flags = u16 (glyph, at);
        visit (at + 2);
        // Each component is flags and glyph number (4 bytes), two arguments as words or bytes,
        // then 0, 1, 2 or 4 scale values of 2 bytes. With word arguments and a single scale, the
        // component at 10 is followed by one at 10 + 4 + 4 + 2 = 20.
        at += 4 + ((flags & argsAreWords) != 0 ? 4 : 2);
        at += (flags & hasScale) != 0 ? 2 : (flags & hasXYScale) != 0 ? 4 : (flags & hasTwoByTwo) != 0 ? 8 : 0;

        if ((flags & moreComponents) == 0)
            break;
    }
}
} // namespace

// Takes the first font's glyphs in order, so their numbers and the component references inside
// them hold without renumbering.
FontMerge::FontMerge (const FontTables& first)
    : base (first),
      characterMap (readCharacterMap (first)),
      maxProfile (first.get ("maxp"))
{
    for (auto& glyph : readGlyphs (first))
        glyphs.push_back ({ std::move (glyph.data), glyph.advance, glyph.leftBearing });

    // The shorter profile of fonts with other outlines lacks the limits that are merged from byte
    // 6 to byte 32.
    if (maxProfile.getSize() < maxpLimitsEnd)
        throw std::runtime_error ("not a TrueType glyph profile");

    // The limits are compared with themselves here and stay the same; the call matters for the
    // OS/2 bits, which start at zero.
    takeLimitsAndRanges (first);
}

void FontMerge::takeLimitsAndRanges (const FontTables& font)
{
    const auto& maxp = font.get ("maxp");
    // Each 16-bit limit is raised on its own to the larger value. The glyph count at byte 4 lies
    // before this stretch and is set in result, since it is a sum and not a maximum.
    for (auto at = maxpLimitsStart; at + 2 <= maxpLimitsEnd && at + 2 <= maxp.getSize(); at += 2)
        put16 (maxProfile, at, juce::jmax (u16 (maxProfile, at), u16 (maxp, at)));

    if (font.has ("OS/2"))
    {
        const auto& os2 = font.get ("OS/2");
        for (size_t i = 0; i < 4; ++i)
            unicodeRanges[i] |= u32 (os2, os2UnicodeRanges + 4 * i);
        // The code page fields exist from version 1 of the OS/2 table on.
        if (u16 (os2, 0) >= 1)
            for (size_t i = 0; i < 2; ++i)
                codePages[i] |= u32 (os2, os2CodePages + 4 * i);
    }
}

int FontMerge::add (const FontTables& subset)
{
    // Outlines and advances are copied without scaling, so they fit together only when both fonts
    // use the same units per em.
    if (u16 (subset.get ("head"), headUnitsPerEm) != u16 (base.get ("head"), headUnitsPerEm))
        throw std::runtime_error ("the subsets are drawn on different grids");

    const auto source = readGlyphs (subset);
    std::map<juce::uint16, juce::uint16> taken; // subset glyph number -> merged number

    // Copies a glyph with all its components into the merged font and returns its new number. A
    // glyph already copied in this call of add gives its earlier number, so characters and
    // composites that share it do not duplicate it.
    std::function<juce::uint16 (juce::uint16)> take = [&] (juce::uint16 from) -> juce::uint16
    {
        if (const auto found = taken.find (from); found != taken.end())
            return found->second;
        if (from >= source.size())
            throw std::runtime_error ("a glyph number past the last glyph");
        // The last number given out is 0xfffe, so the glyph count still fits its 16-bit field.
        if (glyphs.size() >= 0xffff)
            throw std::runtime_error ("more glyphs than a font can number");

        // The number is recorded and the place filled before the components are taken: they append
        // glyphs of their own, and a composite that leads back to itself finds its number instead
        // of recursing for ever.
        const auto number = (juce::uint16) glyphs.size();
        taken[from] = number;
        glyphs.push_back ({ source[from].data, source[from].advance, source[from].leftBearing });

        // The numbers are rewritten in a local copy, which is stored by index afterwards, because
        // the nested calls may grow glyphs and move its elements.
        auto data = source[from].data;
        forEachComponent (data, [&] (size_t at) { put16 (data, at, take (u16 (data, at))); });
        glyphs[number].data = std::move (data);
        return number;
    };

    int added = 0;
    // Only characters that are still unmapped bring glyphs, so where subsets overlap the earlier
    // one wins.
    for (const auto& [character, glyph] : readCharacterMap (subset))
        if (characterMap.count (character) == 0)
        {
            characterMap[character] = take (glyph);
            ++added;
        }

    takeLimitsAndRanges (subset);
    return added;
}

juce::MemoryBlock FontMerge::characterMapTable() const
{
    // Runs of characters whose glyph numbers also run on: one segment (format 4) or group
    // (format 12) each.
    struct Run
    {
        juce::uint32 first, last;
        juce::uint16 glyph;
    };
    std::vector<Run> runs;
    for (const auto& [character, glyph] : characterMap)
    {
        // Both numbers must run on. Characters 0x41, 0x42, 0x43 with glyphs 5, 6, 7 make one run;
        // if 0x43 had glyph 9, it would start a new one, as 5 + 2 is not 9.
        if (! runs.empty() && runs.back().last + 1 == character
            && runs.back().glyph + (character - runs.back().first) == glyph)
            runs.back().last = character;
        else
            runs.push_back ({ character, character, glyph });
    }

    juce::MemoryBlock basic;
    {
        std::vector<Run> segments;
        // Format 4 holds 16-bit characters only: runs beyond them are dropped and a run that
        // crosses the limit is cut at 0xfffe, clear of the closing segment.
        for (auto run : runs)
            if (run.first < 0xffff)
                segments.push_back ({ run.first, juce::jmin (run.last, (juce::uint32) 0xfffe), run.glyph });
        segments.push_back ({ 0xffff, 0xffff, 0 }); // the closing segment, which maps nothing

        const auto count = (juce::uint16) segments.size();
        // The largest power of two not above count, and its exponent, go into the header's binary
        // search fields. For 3 segments: power 2, log2 1, search range 4, range shift 2.
        juce::uint16 power = 1, log2 = 0;
        while (power * 2 <= count)
        {
            power = (juce::uint16) (power * 2);
            ++log2;
        }

        append16 (basic, 4);
        // 14 bytes of header, 2 of padding and 8 for each segment.
        append16 (basic, (juce::uint16) (16 + 8 * count));
        append16 (basic, 0);
        append16 (basic, (juce::uint16) (2 * count));
        append16 (basic, (juce::uint16) (2 * power));
        append16 (basic, log2);
        append16 (basic, (juce::uint16) (2 * count - 2 * power));
        for (const auto& s : segments)
            append16 (basic, (juce::uint16) s.last);
        append16 (basic, 0);
        for (const auto& s : segments)
            append16 (basic, (juce::uint16) s.first);
        // Readers add the delta modulo 65536: a run from 0x41 with glyph 5 stores 0xFFC4, and 0x41
        // + 0xFFC4 wraps to 5. The closing segment's 1 turns 0xffff into glyph 0.
        for (const auto& s : segments)
            append16 (basic, s.first == 0xffff ? (juce::uint16) 1 : (juce::uint16) (s.glyph - s.first));
        for (size_t i = 0; i < segments.size(); ++i)
            append16 (basic, 0);
    }

    // The map is sorted, so its last key tells whether any character needs the wide subtable.
    const bool beyondBasicPlane = ! characterMap.empty() && characterMap.rbegin()->first > 0xffff;
    juce::MemoryBlock full;
    if (beyondBasicPlane)
    {
        append16 (full, 12);
        append16 (full, 0);
        append32 (full, (juce::uint32) (16 + 12 * runs.size()));
        append32 (full, 0);
        append32 (full, (juce::uint32) runs.size());
        // All runs go in, those of the basic plane too, since a reader that picks this subtable
        // looks at no other.
        for (const auto& run : runs)
        {
            append32 (full, run.first);
            append32 (full, run.last);
            append32 (full, run.glyph);
        }
    }

    // Encoding records: Unicode and Windows for the basic plane, and for the full repertoire
    // when characters lie beyond it.
    const juce::uint16 records = beyondBasicPlane ? 4 : 2;
    // Offsets count from the start of the table: the basic subtable begins at byte 20 after two
    // records, or 36 after four. Records of both platforms point at the same subtables.
    const auto basicAt = (juce::uint32) (4 + 8 * records), fullAt = basicAt + (juce::uint32) basic.getSize();

    juce::MemoryBlock table;
    append16 (table, 0);
    append16 (table, records);
    const auto record = [&] (juce::uint16 platform, juce::uint16 encoding, juce::uint32 at)
    {
        append16 (table, platform);
        append16 (table, encoding);
        append32 (table, at);
    };
    // The records must stand in ascending order of platform, then encoding.
    record (0, 3, basicAt);
    if (beyondBasicPlane)
        record (0, 4, fullAt);
    record (3, 1, basicAt);
    if (beyondBasicPlane)
        record (3, 10, fullAt);

    table.append (basic.getData(), basic.getSize());
    table.append (full.getData(), full.getSize());
    return table;
}

// Needs a post table of at least 32 bytes in the first subset; get or slice throws otherwise.
juce::MemoryBlock FontMerge::postScriptTable() const
{
    // Version 3: no glyph names (they would have to be joined too); the rest kept.
    auto post = slice (base.get ("post"), 0, 32);
    put32 (post, 0, 0x00030000);
    return post;
}

FontTables FontMerge::result() const
{
    FontTables font;

    // Tables that do not number glyphs are the first subset's; hinting programs too, as its
    // glyphs keep their instructions.
    for (const char* kept : { "name", "gasp", "STAT", "cvt ", "fpgm", "prep" })
        if (base.has (kept))
            font.set (kept, base.get (kept));

    juce::MemoryBlock glyf, loca, hmtx;
    // The extremes start reversed, so that the first outline replaces them.
    int xMin = 0x7fff, yMin = 0x7fff, xMax = -0x8000, yMax = -0x8000;
    int maxAdvance = 0, minLeft = 0x7fff, minRight = 0x7fff, maxExtent = -0x8000;

    for (const auto& glyph : glyphs)
    {
        append32 (loca, (juce::uint32) glyf.getSize());
        glyf.append (glyph.data.getData(), glyph.data.getSize());
        // Each glyph is padded with zeros to four bytes, so the next one starts aligned.
        glyf.setSize ((glyf.getSize() + 3) & ~(size_t) 3, true);

        append16 (hmtx, glyph.advance);
        append16 (hmtx, (juce::uint16) glyph.leftBearing);
        maxAdvance = juce::jmax (maxAdvance, (int) glyph.advance);

        // Glyphs without an outline, such as a space, have no bounds and count only towards the
        // largest advance.
        if (glyph.data.getSize() >= 10)
        {
            const int x0 = s16 (glyph.data, 2), y0 = s16 (glyph.data, 4), x1 = s16 (glyph.data, 6), y1 = s16 (glyph.data, 8);
            xMin = juce::jmin (xMin, x0);
            yMin = juce::jmin (yMin, y0);
            xMax = juce::jmax (xMax, x1);
            yMax = juce::jmax (yMax, y1);
            minLeft = juce::jmin (minLeft, (int) glyph.leftBearing);
            // With advance 600, bearing 50 and x from 50 to 540, the extent is 50 + 540 - 50 = 540
            // and the right bearing 600 - 540 = 60.
            minRight = juce::jmin (minRight, (int) glyph.advance - (glyph.leftBearing + x1 - x0));
            maxExtent = juce::jmax (maxExtent, glyph.leftBearing + x1 - x0);
        }
    }
    // The closing offset, which gives the last glyph its end.
    append32 (loca, (juce::uint32) glyf.getSize());

    auto head = base.get ("head");
    put16 (head, headBounds, (juce::uint16) xMin);
    put16 (head, headBounds + 2, (juce::uint16) yMin);
    put16 (head, headBounds + 4, (juce::uint16) xMax);
    put16 (head, headBounds + 6, (juce::uint16) yMax);
    // loca was written with 32-bit offsets, and readers learn that only from this field.
    put16 (head, headLocaFormat, 1);

    auto hhea = base.get ("hhea");
    put16 (hhea, hheaMaxAdvance, (juce::uint16) maxAdvance);
    put16 (hhea, hheaMinLeft, (juce::uint16) minLeft);
    put16 (hhea, hheaMinRight, (juce::uint16) minRight);
    put16 (hhea, hheaMaxExtent, (juce::uint16) maxExtent);
    // hmtx holds a full metric for each glyph, so this count equals the glyph count.
    put16 (hhea, hheaMetricCount, (juce::uint16) glyphs.size());

    auto maxp = maxProfile;
    put16 (maxp, maxpGlyphCount, (juce::uint16) glyphs.size());

    if (base.has ("OS/2"))
    {
        auto os2 = base.get ("OS/2");
        for (size_t i = 0; i < 4; ++i)
            put32 (os2, os2UnicodeRanges + 4 * i, unicodeRanges[i]);
        if (u16 (os2, 0) >= 1)
            for (size_t i = 0; i < 2; ++i)
                put32 (os2, os2CodePages + 4 * i, codePages[i]);
        if (! characterMap.empty())
        {
            // These fields have 16 bits; a character beyond them is given as 0xffff.
            put16 (os2, os2FirstChar, (juce::uint16) juce::jmin<juce::uint32> (characterMap.begin()->first, 0xffff));
            put16 (os2, os2LastChar, (juce::uint16) juce::jmin<juce::uint32> (characterMap.rbegin()->first, 0xffff));
        }
        font.set ("OS/2", std::move (os2));
    }

    font.set ("head", std::move (head));
    font.set ("hhea", std::move (hhea));
    font.set ("maxp", std::move (maxp));
    font.set ("glyf", std::move (glyf));
    font.set ("loca", std::move (loca));
    font.set ("hmtx", std::move (hmtx));
    font.set ("cmap", characterMapTable());
    font.set ("post", postScriptTable());
    return font;
}
