#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

// Finds the letters in a filled path. Some panels lay a text out once and keep it as a path
// (step numbers, vertical captions, sub-step captions), so no glyph is drawn as such; the path
// still holds each glyph's outline unchanged but for where it lies, how large and how it is
// turned. Outlines are compared point by point with those of the editor's typefaces.
class PictureGlyphPaths
{
public:
    // A glyph found in a path: the elements it takes there, and the transform from its
    // outline (unit height) to the path's coordinates.
    struct Found
    {
        juce::Font font;
        int number = 0;
        juce::AffineTransform transform;
        int firstElement = 0, numElements = 0;
    };

    // Built once, from the faces the editor draws with and their stand-ins.
    static const PictureGlyphPaths& forEditor();

    // Builds the outlines of these typefaces' glyphs for the characters given.
    PictureGlyphPaths (const std::vector<juce::Typeface::Ptr>& typefaces, const juce::String& characters);

    std::vector<Found> find (const juce::Path&) const;
    // The path without the glyphs found in it.
    static juce::Path without (const juce::Path&, const std::vector<Found>&);

private:
    struct Element
    {
        juce::Path::Iterator::PathElementType type;
        // 0 to 3 points, by type.
        juce::Point<float> points[3];
        int numPoints = 0;
    };

    struct Outline
    {
        juce::Font font;
        int number = 0;
        juce::String types;
        std::vector<juce::Point<float>> points;
        // Three points far apart that fix the transform.
        int anchors[3] = {};
        // A plain box or bar ("-", "l", "."): a rectangle anywhere could look the same.
        bool plain = false;
    };

    static std::vector<Element> elementsOf (const juce::Path&);
    static juce::String typesOf (const std::vector<Element>&, size_t start, size_t end);
    static bool matches (const Outline&, const std::vector<Element>&, size_t start, juce::AffineTransform&);

    // By the element types of an outline's first contour.
    std::map<juce::String, std::vector<Outline>> outlines;
};
