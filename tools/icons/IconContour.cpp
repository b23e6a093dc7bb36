/*
 * Builds closed outlines out of straight lines, quadratic curves and cubic curves, and writes them
 * into a juce::Path. The chainable methods append segments that store only their end and control
 * points, so a segment begins wherever the one before it ended, or at the start point. The shape
 * builders are made from the same calls, with circular arcs turned into cubics by arcTo. An
 * outline's closing edge may stay implicit, because appendTo closes the sub-path whether or not
 * the last segment returned to the start.
 */
#include "tools/icons/IconContour.h"

#include <cmath>

namespace
{
// An absolute distance in drawing units, not a fraction of the shape's size. Around coordinate 100
// a float step is roughly 0.000008, so points that differ only by rounding still count as one.
constexpr float nearEnough = 1.0e-4f;

bool samePoint (juce::Point<float> a, juce::Point<float> b)
{
    return a.getDistanceFrom (b) < nearEnough;
}
} // namespace

IconContour::IconContour (Point s) : start (s) {}

IconContour& IconContour::lineTo (Point p)
{
    segments.push_back ({ Segment::Kind::line, {}, {}, p });
    return *this;
}

IconContour& IconContour::quadraticTo (Point control, Point p)
{
    segments.push_back ({ Segment::Kind::quadratic, control, {}, p });
    return *this;
}

IconContour& IconContour::cubicTo (Point c1, Point c2, Point p)
{
    segments.push_back ({ Segment::Kind::cubic, c1, c2, p });
    return *this;
}

IconContour::Point IconContour::onCircle (Point centre, float radius, float angle)
{
    return { centre.x + radius * std::cos (angle), centre.y + radius * std::sin (angle) };
}

IconContour& IconContour::arcTo (Point centre, float radius, float fromAngle, float toAngle)
{
    const auto first = onCircle (centre, radius, fromAngle);
    // Adding the line only when there is a real gap lets tangent lines and arcs chain without tiny
    // segments between them.
    if (! samePoint (getEnd(), first))
        lineTo (first);

    const float quarter = juce::MathConstants<float>::halfPi;
    const float direction = toAngle >= fromAngle ? 1.0f : -1.0f;

    // Break points: every multiple of a quarter turn strictly between the two angles.
    std::vector<float> stops { fromAngle };
    // Stops at quarter turns put the circle's extreme points on curve ends. From 0.5 to 2.0
    // radians the only stop is at about 1.571. The small margin drops a stop that rounding places
    // just short of toAngle, which would leave a sliver of an arc.
    if (direction > 0)
        for (float a = (std::floor (fromAngle / quarter) + 1.0f) * quarter; a < toAngle - 1.0e-5f; a += quarter)
            stops.push_back (a);
    else
        for (float a = (std::ceil (fromAngle / quarter) - 1.0f) * quarter; a > toAngle + 1.0e-5f; a -= quarter)
            stops.push_back (a);
    stops.push_back (toAngle);

    for (size_t i = 1; i < stops.size(); ++i)
    {
        const float a0 = stops[i - 1], a1 = stops[i];
        // A sweep of zero adds no curve, so only the line to the arc's start, if one was needed,
        // remains.
        if (std::abs (a1 - a0) < 1.0e-6f)
            continue;

        // Handle length for a cubic that approximates this arc: a quarter turn gives about 0.5523
        // times the radius. For a falling angle k is negative, which flips both handles, so the
        // tangents below need no case of their own.
        const float k = 4.0f / 3.0f * std::tan ((a1 - a0) / 4.0f) * radius;
        const auto p0 = onCircle (centre, radius, a0);
        const auto p1 = onCircle (centre, radius, a1);
        const Point t0 { -std::sin (a0), std::cos (a0) };
        const Point t1 { -std::sin (a1), std::cos (a1) };
        cubicTo (p0 + t0 * k, p1 - t1 * k, p1);
    }

    return *this;
}

IconContour IconContour::circle (Point centre, float radius)
{
    IconContour c (onCircle (centre, radius, 0.0f));
    c.arcTo (centre, radius, 0.0f, juce::MathConstants<float>::twoPi);
    return c;
}

IconContour IconContour::polygon (const std::vector<Point>& points)
{
    // Needs at least one point. The edge from the last point back to the first is left to closing.
    IconContour c (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        c.lineTo (points[i]);
    return c;
}

IconContour IconContour::roundedRectangle (juce::Rectangle<float> r, float cr)
{
    const float pi = juce::MathConstants<float>::pi;
    // Limits the radius to half the shorter side, so opposite arcs can meet but not overlap: a 10
    // by 4 rectangle with radius 5 gets 2. The straight pieces that then shrink to nothing are
    // dropped by appendTo.
    cr = juce::jmin (cr, r.getWidth() * 0.5f, r.getHeight() * 0.5f);

    if (cr <= 0.0f)
        return polygon ({ r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() });

    IconContour c ({ r.getX() + cr, r.getY() });
    c.lineTo ({ r.getRight() - cr, r.getY() });
    c.arcTo ({ r.getRight() - cr, r.getY() + cr }, cr, -pi * 0.5f, 0.0f);
    c.lineTo ({ r.getRight(), r.getBottom() - cr });
    c.arcTo ({ r.getRight() - cr, r.getBottom() - cr }, cr, 0.0f, pi * 0.5f);
    c.lineTo ({ r.getX() + cr, r.getBottom() });
    c.arcTo ({ r.getX() + cr, r.getBottom() - cr }, cr, pi * 0.5f, pi);
    c.lineTo ({ r.getX(), r.getY() + cr });
    c.arcTo ({ r.getX() + cr, r.getY() + cr }, cr, pi, pi * 1.5f);
    return c;
}

// Neighbouring points must differ, since direction divides by their distance. The radii repeat
// when there are fewer of them than points, so a single entry rounds every convex corner, but the
// list must not be empty. A radius is used as given, not reduced to fit, so the caller chooses one
// that suits the edges.
IconContour IconContour::roundedPolygon (const std::vector<Point>& points, const std::vector<float>& radii)
{
    const size_t n = points.size();
    const auto rightOf = [] (Point d) { return Point (-d.y, d.x); };
    const auto direction = [] (Point a, Point b) { return (b - a) / a.getDistanceFrom (b); };

    // Starting halfway along the first edge keeps the start off any corner. Point 0 is therefore
    // handled last, when k reaches n.
    IconContour c ((points[0] + points[1]) * 0.5f);

    for (size_t k = 1; k <= n; ++k)
    {
        const auto prev = points[k - 1], corner = points[k % n], next = points[(k + 1) % n];
        const float r = radii[(k % n) % radii.size()];
        const auto d0 = direction (prev, corner), d1 = direction (corner, next);
        // With points listed clockwise and y growing downwards, a positive cross product is a
        // right turn, meaning a convex corner. Nearly straight corners fail the test too, which
        // keeps the division for t away from zero.
        const bool convex = d0.x * d1.y - d0.y * d1.x > 1.0e-5f;

        if (r <= 0.0f || ! convex)
        {
            c.lineTo (corner);
            continue;
        }

        // The centre lies r inside both edges; the arc runs between the two touching points.
        const auto n0 = rightOf (d0), n1 = rightOf (d1);
        const auto a0 = prev + n0 * r, a1 = corner + n0 * r, b0 = corner + n1 * r, b1 = next + n1 * r;
        const auto da = a1 - a0, db = b1 - b0;
        // Crosses the two edges after shifting both inwards by r. For the corner (10, 0) between
        // (0, 0) and (10, 10) with r = 2, t is 0.8 and the centre is (8, 2), so the arc runs from
        // (8, 0) to (10, 2).
        const float t = ((b0.x - a0.x) * db.y - (b0.y - a0.y) * db.x) / (da.x * db.y - da.y * db.x);
        const auto centre = a0 + da * t;

        const float from = std::atan2 (-n0.y, -n0.x);
        float to = std::atan2 (-n1.y, -n1.x);
        // atan2 jumps at half a turn, while a convex corner needs a growing angle. From 135 to
        // -135 degrees becomes 135 to 225, a quarter turn instead of a long way back.
        while (to < from)
            to += juce::MathConstants<float>::twoPi;
        c.arcTo (centre, r, from, to);
    }

    c.lineTo ((points[0] + points[1]) * 0.5f);
    return c;
}

IconContour IconContour::reversed() const
{
    IconContour r (getEnd());
    for (size_t i = segments.size(); i-- > 0;)
    {
        const auto& s = segments[i];
        // Segments do not store their start, so it is taken from the segment before, or from the
        // outline's start for the first one.
        const auto from = i == 0 ? start : segments[i - 1].end;
        switch (s.kind)
        {
            case Segment::Kind::line:      r.lineTo (from); break;
            case Segment::Kind::quadratic: r.quadraticTo (s.c1, from); break;
            // Going backwards, the handle nearest the old end comes first, so the two control
            // points swap places.
            case Segment::Kind::cubic:     r.cubicTo (s.c2, s.c1, from); break;
        }
    }
    return r;
}

IconContour IconContour::transformed (const juce::AffineTransform& t) const
{
    IconContour r (start.transformedBy (t));
    for (auto s : segments)
    {
        // Moving the control points along with the ends is exact, because an affine map of a
        // Bézier curve is the curve of the mapped points.
        s.c1 = s.c1.transformedBy (t);
        s.c2 = s.c2.transformedBy (t);
        s.end = s.end.transformedBy (t);
        r.segments.push_back (s);
    }
    return r;
}

void IconContour::appendTo (juce::Path& path) const
{
    path.startNewSubPath (start);
    // Follows the last point actually written, so a run of tiny skipped steps still adds up to a
    // segment once it has moved far enough.
    auto pen = start;

    for (size_t i = 0; i < segments.size(); ++i)
    {
        const auto& s = segments[i];
        if (samePoint (s.end, pen) && (s.kind == Segment::Kind::line || (samePoint (s.c1, pen) && samePoint (s.c2, pen))))
            continue;

        const bool lastLineHome = i + 1 == segments.size() && s.kind == Segment::Kind::line && samePoint (s.end, start);
        if (lastLineHome)
            break;

        switch (s.kind)
        {
            case Segment::Kind::line:      path.lineTo (s.end); break;
            case Segment::Kind::quadratic: path.quadraticTo (s.c1, s.end); break;
            case Segment::Kind::cubic:     path.cubicTo (s.c1, s.c2, s.end); break;
        }
        pen = s.end;
    }

    path.closeSubPath();
}
