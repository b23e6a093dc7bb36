#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One closed outline of an icon drawing, built from lines and curves. Arcs are split at every
// quarter turn, so no curve control point ever lies outside the circle's box: the framework's
// path bounds include control points, and icons are fitted to those bounds.
class IconContour
{
public:
    using Point = juce::Point<float>;

    struct Segment
    {
        enum class Kind { line, quadratic, cubic };
        Kind kind = Kind::line;
        Point c1, c2, end;
    };

    explicit IconContour (Point start = {});

    IconContour& lineTo (Point p);
    IconContour& quadraticTo (Point control, Point p);
    IconContour& cubicTo (Point c1, Point c2, Point p);

    // Angles in radians, 0 pointing right and growing clockwise on screen (y grows downwards).
    // Draws a line to the arc's start first when the pen is elsewhere.
    IconContour& arcTo (Point centre, float radius, float fromAngle, float toAngle);

    static IconContour circle (Point centre, float radius);
    static IconContour polygon (const std::vector<Point>& points);
    static IconContour roundedRectangle (juce::Rectangle<float> r, float cornerRadius);
    // A polygon listed clockwise on screen, each convex corner rounded by its radius (a radius
    // of 0, or a concave corner, stays sharp).
    static IconContour roundedPolygon (const std::vector<Point>& points, const std::vector<float>& radii);
    static Point onCircle (Point centre, float radius, float angle);

    IconContour reversed() const;
    IconContour transformed (const juce::AffineTransform& t) const;

    // Appends this outline to a path as one closed sub-path, leaving out segments of zero
    // length and a last line back onto the start point (closing draws that one).
    void appendTo (juce::Path& path) const;

    Point getStart() const { return start; }
    const std::vector<Segment>& getSegments() const { return segments; }
    Point getEnd() const { return segments.empty() ? start : segments.back().end; }

private:
    Point start;
    std::vector<Segment> segments;
};
