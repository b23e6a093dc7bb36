#pragma once

#include "tools/fonts/FontTables.h"

#include <map>
#include <vector>

// Joins the character subsets of one face (cut apart for the web: latin, latin-ext, ...) into
// one font. The first subset's glyphs stay as they are, with their numbers; each later subset
// adds the characters that no earlier one maps, with the glyphs that draw them (a composite
// glyph brings its parts). The result keeps what a plain outline renderer reads: outlines,
// advances, the character map and the vertical metrics. The layout tables (substitution,
// positioning, glyph classes) number glyphs per subset and are left out.
class FontMerge
{
public:
    explicit FontMerge (const FontTables& first);

    // Adds the subset's characters that the font lacks; returns how many. Throws when the
    // subset is drawn on another grid (units per em) or its data does not hold together.
    int add (const FontTables& subset);

    int numCharacters() const { return (int) characterMap.size(); }
    int numGlyphs() const { return (int) glyphs.size(); }

    FontTables result() const;

private:
    struct Glyph
    {
        juce::MemoryBlock data; // as in the glyf table, component numbers renumbered
        juce::uint16 advance = 0;
        juce::int16 leftBearing = 0;
    };

    FontTables base;
    std::vector<Glyph> glyphs;
    std::map<juce::uint32, juce::uint16> characterMap;
    juce::MemoryBlock maxProfile;     // the largest of each limit over the fonts used
    juce::uint32 unicodeRanges[4] {}; // OS/2 bits of every subset joined
    juce::uint32 codePages[2] {};

    void takeLimitsAndRanges (const FontTables& font);

    juce::MemoryBlock characterMapTable() const;
    juce::MemoryBlock postScriptTable() const;
};
