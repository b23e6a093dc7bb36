/*
 * Recognises letters inside filled paths by comparing element sequences and points with glyph
 * outlines taken from typefaces. The constructor files each usable outline under the type letters
 * of its first contour. find looks up each contour of a path there, matches solves for the
 * transform and checks the points, and a vote over the whole path settles which way the text runs.
 * without then copies the path minus those glyphs, so it needs the same path and find's order of
 * results.
 */
#include "tools/picture/PictureGlyphPaths.h"

#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmFallbackTypeface.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
using Type = juce::Path::Iterator::PathElementType;

// One letter per element keeps position i of a types string at element i of the path, which the
// substrings, lengths and Found::numElements count on. A closed box of three lines reads "MLLLZ".
juce::juce_wchar typeLetter (Type type)
{
    switch (type)
    {
        case Type::startNewSubPath: return 'M';
        case Type::lineTo:          return 'L';
        case Type::quadraticTo:     return 'Q';
        case Type::cubicTo:         return 'C';
        case Type::closePath:       return 'Z';
    }

    return '?';
}

// Is 0 for parallel vectors, and for a fixed a it grows with b's distance from a's line. The
// constructor ranks points by it and matches divides by it.
double cross (juce::Point<double> a, juce::Point<double> b)
{
    return a.x * b.y - a.y * b.x;
}

juce::Point<double> wide (juce::Point<float> p)
{
    return p.toDouble();
}
} // namespace

std::vector<PictureGlyphPaths::Element> PictureGlyphPaths::elementsOf (const juce::Path& path)
{
    std::vector<Element> elements;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        Element e { it.elementType, {}, 0 };
        const juce::Point<float> points[] { { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } };
        // The iterator sets just the coordinates an element type uses and can leave older values
        // in the rest, so this count tells which points are real.
        e.numPoints = it.elementType == Type::closePath     ? 0
                      : it.elementType == Type::quadraticTo ? 2
                      : it.elementType == Type::cubicTo     ? 3
                                                            : 1;

        for (int k = 0; k < e.numPoints; ++k)
            e.points[k] = points[k];

        elements.push_back (e);
    }

    return elements;
}

juce::String PictureGlyphPaths::typesOf (const std::vector<Element>& elements, size_t start, size_t end)
{
    juce::String types;
    types.preallocateBytes (end - start + 1);

    for (auto i = start; i < end; ++i)
        types << juce::String::charToString (typeLetter (elements[i].type));

    return types;
}

PictureGlyphPaths::PictureGlyphPaths (const std::vector<juce::Typeface::Ptr>& typefaces, const juce::String& characters)
{
    for (const auto& typeface : typefaces)
    {
        // Glyph numbers hold within one typeface only, so the set starts afresh for each;
        // characters sharing a glyph add its outline once.
        std::set<int> seen;

        for (auto c = characters.getCharPointer(); ! c.isEmpty();)
        {
            juce::Array<int> numbers;
            juce::Array<float> offsets;
            typeface->getGlyphPositions (juce::String::charToString (c.getAndAdvance()), numbers, offsets);

            if (numbers.size() != 1 || ! seen.insert (numbers[0]).second)
                continue;

            juce::Path path;

            if (! typeface->getOutlineForGlyph (numbers[0], path) || path.isEmpty())
                continue;

            const auto elements = elementsOf (path);
            Outline o;
            o.font = juce::Font (typeface);
            o.number = numbers[0];
            o.types = typesOf (elements, 0, elements.size());

            for (const auto& e : elements)
                for (int k = 0; k < e.numPoints; ++k)
                    o.points.push_back (e.points[k]);

            if (o.points.size() < 3)
                continue;

            // The point farthest from the first, then the one farthest from the line through both.
            const auto p0 = wide (o.points[0]);
            size_t far = 0, side = 0;

            for (size_t k = 1; k < o.points.size(); ++k)
                if (p0.getDistanceFrom (wide (o.points[k])) > p0.getDistanceFrom (wide (o.points[far])))
                    far = k;

            const auto axis = wide (o.points[far]) - p0;

            for (size_t k = 1; k < o.points.size(); ++k)
                if (std::abs (cross (axis, wide (o.points[k]) - p0)) > std::abs (cross (axis, wide (o.points[side]) - p0)))
                    side = k;

            // The points lie nearly on one line. matches divides by this same cross product, so
            // such an outline would give no usable transform.
            if (std::abs (cross (axis, wide (o.points[side]) - p0)) < 1.0e-4)
                continue;

            o.anchors[0] = 0;
            o.anchors[1] = (int) far;
            o.anchors[2] = (int) side;
            // Straight edges, one contour and at most seven elements: "MLLLZ" is plain, a letter
            // with a curve or a hole is not.
            o.plain = o.types.containsOnly ("MLZ") && o.types.indexOfChar (1, 'M') < 0 && o.types.length() <= 7;

            const auto secondContour = o.types.indexOfChar (1, 'M');
            // find looks up one contour at a time, so "MLLZMLLZ" is filed under "MLLZ" and matches
            // compares the rest.
            auto key = secondContour < 0 ? o.types : o.types.substring (0, secondContour);
            outlines[key].push_back (std::move (o));
        }
    }
}

const PictureGlyphPaths& PictureGlyphPaths::forEditor()
{
    static const PictureGlyphPaths paths = []
    {
        std::vector<juce::Typeface::Ptr> typefaces;
        const auto add = [&typefaces] (juce::Typeface::Ptr t)
        {
            if (t != nullptr && std::find (typefaces.begin(), typefaces.end(), t) == typefaces.end())
                typefaces.push_back (t);
        };

        for (int f = 0; f < QmEmbeddedTypefaces::numFaces; ++f)
        {
            auto t = QmEmbeddedTypefaces::get ((QmEmbeddedTypefaces::Face) f);

            // A fallback typeface is taken apart so that each outline keeps the font and glyph
            // number of the very face it comes from.
            if (auto* both = dynamic_cast<QmFallbackTypeface*> (t.get()))
            {
                add (both->getFace());
                add (both->getStandIn());
            }
            else
            {
                add (t);
            }
        }

        // Latin with its accents, dashes, quotes and arrows: what a caption drawn as a path holds.
        juce::String characters;
        // The upper ends are exclusive, so this stops at 0x24f. A letter whose outline none of the
        // listed characters shares stays part of the path.
        for (juce::juce_wchar c = 0x21; c < 0x250; ++c)
            characters << juce::String::charToString (c);
        for (juce::juce_wchar c = 0x2010; c < 0x2028; ++c)
            characters << juce::String::charToString (c);
        for (juce::juce_wchar c = 0x2190; c < 0x2194; ++c)
            characters << juce::String::charToString (c);

        return PictureGlyphPaths (typefaces, characters);
    }();

    return paths;
}

bool PictureGlyphPaths::matches (const Outline& o, const std::vector<Element>& elements, size_t start, juce::AffineTransform& transform)
{
    const auto n = (size_t) o.types.length();

    if (start + n > elements.size())
        return false;

    for (size_t i = 0; i < n; ++i)
        if (typeLetter (elements[start + i].type) != o.types[(int) i])
            return false;

    std::vector<juce::Point<float>> points;
    points.reserve (o.points.size());

    for (size_t i = start; i < start + n; ++i)
        for (int k = 0; k < elements[i].numPoints; ++k)
            points.push_back (elements[i].points[k]);

    if (points.size() != o.points.size())
        return false;

    // The linear part maps the two anchor offsets of the outline onto those in the path.
    const auto s0 = wide (o.points[(size_t) o.anchors[0]]), d0 = wide (points[(size_t) o.anchors[0]]);
    const auto u = wide (o.points[(size_t) o.anchors[1]]) - s0, v = wide (o.points[(size_t) o.anchors[2]]) - s0;
    const auto du = wide (points[(size_t) o.anchors[1]]) - d0, dv = wide (points[(size_t) o.anchors[2]]) - d0;
    // Solves du = M u and dv = M v; the constructor keeps det away from 0. With u = (1, 0), v =
    // (0, 1), du = (12, 0) and dv = (0, 12), m00 and m11 are 12 and the other two 0.
    const auto det = cross (u, v);
    const double m00 = (du.x * v.y - dv.x * u.y) / det, m01 = (dv.x * u.x - du.x * v.x) / det;
    const double m10 = (du.y * v.y - dv.y * u.y) / det, m11 = (dv.y * u.x - du.y * v.x) / det;

    // Letters are laid out upright or turned, and squeezed sideways at most: never mirrored,
    // sheared or stretched wider than they are.
    const double sx = std::hypot (m00, m10), sy = std::hypot (m01, m11);

    // At sy = 12, sx may run from 0.06 to 12.6. A determinant of 0 or less means mirrored or
    // flattened, and the last test lets the axes stray about half a degree from a right angle.
    if (m00 * m11 - m01 * m10 <= 0.0 || sy < 1.0e-3 || sx > 1.05 * sy || sx < 0.005 * sy
        || std::abs (m00 * m01 + m10 * m11) > 0.01 * sx * sy)
        return false;

    const double m02 = d0.x - (m00 * s0.x + m01 * s0.y), m12 = d0.y - (m10 * s0.x + m11 * s0.y);
    // One part grows with the letter, the other is a fixed allowance for small sizes: at sy = 12 a
    // coordinate may be off by 0.044. The anchors fit by construction, so the other points decide.
    const double tolerance = 0.002 * sy + 0.02;

    for (size_t k = 0; k < points.size(); ++k)
    {
        const auto s = wide (o.points[k]);
        const auto x = m00 * s.x + m01 * s.y + m02, y = m10 * s.x + m11 * s.y + m12;

        if (std::abs (x - points[k].x) > tolerance || std::abs (y - points[k].y) > tolerance)
            return false;
    }

    transform = juce::AffineTransform ((float) m00, (float) m01, (float) m02, (float) m10, (float) m11, (float) m12);
    return true;
}

std::vector<PictureGlyphPaths::Found> PictureGlyphPaths::find (const juce::Path& path) const
{
    if (path.isEmpty())
        return {};

    struct Candidate
    {
        Found glyph;
        bool plain;
        // The direction of its line in quarter turns: 0 upright, 1 or 3 turned to read
        // downwards or upwards (text is never upside down).
        int quarter;
    };

    // Every outline that matches at each contour: some letters are others turned ("6" and "9"),
    // so the direction that most of the path's letters share decides.
    const auto elements = elementsOf (path);
    std::vector<std::vector<Candidate>> at (elements.size());
    int votes[4] = {};

    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (elements[i].type != Type::startNewSubPath)
            continue;

        auto end = i + 1;
        while (end < elements.size() && elements[end].type != Type::startNewSubPath)
            ++end;

        const auto candidates = outlines.find (typesOf (elements, i, end));

        if (candidates == outlines.end())
            continue;

        bool voted[4] = {};

        for (const auto& o : candidates->second)
        {
            juce::AffineTransform t;

            if (! matches (o, elements, i, t))
                continue;

            // The transformed x axis gives the reading direction. Pointing up the page it is -1
            // quarter turn, which the double modulo makes 3; more than 0.01 of a quarter turn off,
            // about 0.9 degrees, is dropped below.
            const auto turn = std::atan2 (t.mat10, t.mat00) / juce::MathConstants<float>::halfPi;
            const int quarter = ((int) std::lround (turn) % 4 + 4) % 4;

            if (quarter == 2 || std::abs (turn - std::round (turn)) > 0.01f)
                continue;

            at[i].push_back ({ { o.font, o.number, t, (int) i, o.types.length() }, o.plain, quarter });

            // A contour votes at most once per direction, however many outlines match it. Plain
            // shapes have no vote, as a bar can fit both upright and turned.
            if (! o.plain && ! voted[quarter])
                ++votes[quarter], voted[quarter] = true;
        }
    }

    int quarter = 0;
    // Upright stays unless another direction has strictly more votes, so a path without votes
    // reads as upright; a tie between 3 and 1 goes to 3.
    for (const int q : { 3, 1 })
        if (votes[q] > votes[quarter])
            quarter = q;

    std::vector<Candidate> chosen;

    for (size_t i = 0; i < elements.size(); ++i)
    {
        for (const auto& c : at[i])
        {
            if (c.quarter == quarter)
            {
                chosen.push_back (c);
                // Jumps past the whole glyph, so that the hole of an "o" is not taken for a letter
                // of its own; the loop's increment makes up for the - 1.
                i += (size_t) c.glyph.numElements - 1;
                break;
            }
        }
    }

    // A bare box or bar counts as a letter only beside a letter of the same size.
    const auto sameSize = [] (const juce::AffineTransform& a, const juce::AffineTransform& b)
    {
        // Only the height axis is compared, so letters may be squeezed differently. The limit is
        // 2%: 12 and 12.2 pass, 12 and 12.3 do not.
        const auto close = [] (float x, float y) { return std::abs (x - y) <= 0.02f * juce::jmax (std::abs (x), std::abs (y), 1.0e-3f); };
        return close (a.mat01, b.mat01) && close (a.mat11, b.mat11);
    };

    std::vector<Found> kept;

    for (const auto& c : chosen)
    {
        bool keep = ! c.plain;

        // The other letter may lie anywhere in the path: a dash with an "S" of its height is kept,
        // a dash alone is not.
        for (size_t j = 0; j < chosen.size() && ! keep; ++j)
            keep = ! chosen[j].plain && sameSize (c.glyph.transform, chosen[j].glyph.transform);

        if (keep)
            kept.push_back (c.glyph);
    }

    return kept;
}

juce::Path PictureGlyphPaths::without (const juce::Path& path, const std::vector<Found>& glyphs)
{
    if (glyphs.empty())
        return path;

    juce::Path rest;
    // A new path fills by the non-zero rule; without this an even-odd path could lose its holes.
    rest.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
    const auto elements = elementsOf (path);
    size_t next = 0;

    for (size_t i = 0; i < elements.size(); ++i)
    {
        // Needs the glyphs in rising order of firstElement. One out of order would hold next back,
        // and the glyphs after it would stay in the path.
        if (next < glyphs.size() && (int) i == glyphs[next].firstElement)
        {
            i += (size_t) glyphs[next].numElements - 1;
            ++next;
            continue;
        }

        const auto& e = elements[i];

        switch (e.type)
        {
            case Type::startNewSubPath: rest.startNewSubPath (e.points[0]); break;
            case Type::lineTo:          rest.lineTo (e.points[0]); break;
            case Type::quadraticTo:     rest.quadraticTo (e.points[0], e.points[1]); break;
            case Type::cubicTo:         rest.cubicTo (e.points[0], e.points[1], e.points[2]); break;
            case Type::closePath:       rest.closeSubPath(); break;
        }
    }

    return rest;
}
