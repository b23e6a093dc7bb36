/*
 * Turns a centre line of straight pieces and arcs into the closed outline of a stroke with a given
 * weight. The chained lineTo and arcTo calls record pieces from a moving pen, and outline then
 * offsets each piece by half the weight to both sides. After fixing the corners it walks the left
 * side forwards, goes round the end cap, returns along the right side and finishes with the start
 * cap. The line is treated as open: the last piece is not joined to the first.
 */
#include "tools/icons/IconStroke.h"

#include <cmath>

namespace
{
using Point = juce::Point<float>;

// Left as seen when travelling along d on screen, where y grows downwards: heading right (1, 0)
// gives up (0, -1).
Point leftOf (Point d) { return { d.y, -d.x }; }

float angleOf (Point v) { return std::atan2 (v.y, v.x); }

// Positive when b points clockwise from a on screen, so for two successive directions it means a
// right turn.
float cross (Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Where the lines a0-a1 and b0-b1 meet (both taken as infinite).
Point meet (Point a0, Point a1, Point b0, Point b1)
{
    const auto da = a1 - a0, db = b1 - b0;
    const float denominator = cross (da, db);
    // Parallel lines have no single crossing, so the end of the first line stands in and the
    // division is avoided.
    if (std::abs (denominator) < 1.0e-9f)
        return a1;
    return a0 + da * (cross (b0 - a0, db) / denominator);
}

// One side of the stroke: straight pieces and arcs, walked in order.
struct SidePiece
{
    bool isArc = false;
    Point from, to, centre;
    float radius = 0.0f, fromAngle = 0.0f, toAngle = 0.0f;

    SidePiece reversed() const
    {
        auto r = *this;
        std::swap (r.from, r.to);
        // Swapping the angles makes the arc sweep the other way about the same centre, as the walk
        // back along the right side needs.
        std::swap (r.fromAngle, r.toAngle);
        return r;
    }

    void appendTo (IconContour& c) const
    {
        // An arc is drawn from its angles alone, so changing its from or to would not alter the
        // shape. The line to from bridges any gap left by the piece before and has no length when
        // there is none.
        if (isArc)
            c.arcTo (centre, radius, fromAngle, toAngle);
        else
            c.lineTo (from).lineTo (to);
    }
};

// The cap at a line's end point, from its left offset round to its right one.
void appendCap (IconContour& c, const IconStroke::Cap& cap, Point end, Point d, float h)
{
    // Here d points out of the stroke, away from the line. That makes left the point where the
    // walk arrives and right the one where it leaves, for both caps.
    const auto n = leftOf (d);
    const auto left = end + n * h, right = end - n * h;
    using Kind = IconStroke::Cap::Kind;

    switch (cap.kind)
    {
        case Kind::butt:
            c.lineTo (left).lineTo (right);
            break;
        case Kind::square:
            c.lineTo (left).lineTo (left + d * h).lineTo (right + d * h).lineTo (right);
            break;
        case Kind::round:
        {
            // Half a turn with growing angle leads from the left offset through the direction d to
            // the right offset, so the cap bulges outwards.
            const float a = angleOf (n);
            c.arcTo (end, h, a, a + juce::MathConstants<float>::pi);
            break;
        }
        case Kind::arrow:
            c.lineTo (left).lineTo (end + n * cap.halfWidth).lineTo (end + d * cap.length)
             .lineTo (end - n * cap.halfWidth).lineTo (right);
            break;
        case Kind::dot:
        {
            // The line stops where its edges meet the dot, whose centre lies ahead on the line.
            const float ahead = std::sqrt (juce::jmax (0.0f, cap.halfWidth * cap.halfWidth - h * h));
            // Places the centre so that both edge corners lie on the circle. With a half width of
            // 5 and h = 3 it sits 4 ahead, since 3, 4 and 5 form a right triangle. The jmax keeps
            // the root real for a dot narrower than the line.
            const auto centre = end + d * ahead;
            const float a0 = angleOf (left - centre);
            // The added turns make the value positive before fmod, so the arc runs clockwise round
            // the far side of the dot. In the 3, 4, 5 case it goes from about -143 to 143 degrees,
            // a sweep of about 286.
            float sweep = std::fmod (angleOf (right - centre) - a0 + 2.0f * juce::MathConstants<float>::twoPi,
                                     juce::MathConstants<float>::twoPi);
            c.lineTo (left).arcTo (centre, cap.halfWidth, a0, a0 + sweep);
            break;
        }
    }
}
} // namespace

Point IconStroke::Piece::directionAtStart() const
{
    // Gives a unit vector, so a straight piece needs two different end points.
    if (! isArc)
        return (to - from) / from.getDistanceFrom (to);
    const float s = toAngle > fromAngle ? 1.0f : -1.0f;
    // The tangent for a growing angle, turned round when the arc runs counter-clockwise.
    return Point (-std::sin (fromAngle), std::cos (fromAngle)) * s;
}

Point IconStroke::Piece::directionAtEnd() const
{
    if (! isArc)
        return directionAtStart();
    const float s = toAngle > fromAngle ? 1.0f : -1.0f;
    return Point (-std::sin (toAngle), std::cos (toAngle)) * s;
}

IconStroke::IconStroke (Point start, float weight) : pen (start), halfWeight (weight * 0.5f) {}

IconStroke& IconStroke::lineTo (Point p)
{
    pieces.push_back ({ false, pen, p });
    pen = p;
    return *this;
}

IconStroke& IconStroke::arcTo (Point centre, float radius, float fromAngle, float toAngle)
{
    // The arc must begin at the pen, as no piece is added to bridge a gap. The check runs in debug
    // builds only.
    jassert (pen.getDistanceFrom (IconContour::onCircle (centre, radius, fromAngle)) < 0.01f);
    Piece piece { true, pen, IconContour::onCircle (centre, radius, toAngle), centre, radius, fromAngle, toAngle };
    pieces.push_back (piece);
    pen = piece.to;
    return *this;
}

IconContour IconStroke::outline (Cap startCap, Cap endCap, Join join) const
{
    const float h = halfWeight;
    std::vector<SidePiece> left, right;

    for (const auto& p : pieces)
    {
        if (p.isArc)
        {
            // A clockwise arc has its centre on the right, so its left side is the outer one.
            // Radius 10 with h = 2 gives 12 on the left and 8 on the right, and a
            // counter-clockwise arc gives the opposite.
            const float outward = p.toAngle > p.fromAngle ? 1.0f : -1.0f;
            const float rl = p.radius + outward * h, rr = p.radius - outward * h;
            left.push_back ({ true, IconContour::onCircle (p.centre, rl, p.fromAngle), IconContour::onCircle (p.centre, rl, p.toAngle), p.centre, rl, p.fromAngle, p.toAngle });
            right.push_back ({ true, IconContour::onCircle (p.centre, rr, p.fromAngle), IconContour::onCircle (p.centre, rr, p.toAngle), p.centre, rr, p.fromAngle, p.toAngle });
        }
        else
        {
            const auto n = leftOf (p.directionAtStart()) * h;
            left.push_back ({ false, p.from + n, p.to + n });
            right.push_back ({ false, p.from - n, p.to - n });
        }
    }

    // Corners between straight pieces: the inner side meets at the offset lines' crossing,
    // the outer side too (miter) or around an arc about the corner (round).
    std::vector<std::pair<size_t, SidePiece>> leftJoins, rightJoins;
    for (size_t i = 1; i < pieces.size(); ++i)
    {
        const auto d0 = pieces[i - 1].directionAtEnd(), d1 = pieces[i].directionAtStart();
        const float turn = cross (d0, d1);
        // Nearly straight joins already have matching offsets. Joins that touch an arc are left
        // alone as well, so any gap there is closed by the connecting line drawn when the sides
        // are appended.
        if (std::abs (turn) < 1.0e-4f || pieces[i - 1].isArc || pieces[i].isArc)
            continue;

        for (auto* side : { &left, &right })
        {
            auto& a = (*side)[i - 1];
            auto& b = (*side)[i];
            // The outer side lies opposite the turn: the left one for a right turn, the right one
            // for a left turn.
            const bool outer = (side == &left) == (turn > 0.0f);

            if (outer && join == Join::round)
            {
                const auto corner = pieces[i].from;
                const float sign = side == &left ? 1.0f : -1.0f;
                const float a0 = angleOf (leftOf (d0) * sign), a1base = angleOf (leftOf (d1) * sign);
                float a1 = a1base;
                const float twoPi = juce::MathConstants<float>::twoPi;
                // Makes the arc sweep the same way as the turn. Going right and then down, the
                // left side runs from -90 to 0 degrees about the corner.
                if (turn > 0.0f) { while (a1 < a0) a1 += twoPi; }
                else { while (a1 > a0) a1 -= twoPi; }
                (side == &left ? leftJoins : rightJoins).push_back ({ i, { true, a.to, b.from, corner, h, a0, a1 } });
            }
            else
            {
                // Cuts or extends both offset lines to their crossing. For a turn from right to
                // down at (10, 0) with h = 2, the outer sides meet at (12, -2) and the inner ones
                // at (8, 2).
                const auto m = meet (a.from, a.to, b.from, b.to);
                a.to = m;
                b.from = m;
            }
        }
    }

    for (auto* joins : { &leftJoins, &rightJoins })
    {
        auto& side = joins == &leftJoins ? left : right;
        // Inserting from the back keeps the smaller stored indices valid. The arcs wait until now
        // because the loop above needs each side to match pieces index for index.
        for (auto it = joins->rbegin(); it != joins->rend(); ++it)
            side.insert (side.begin() + (long) it->first, it->second);
    }

    // At least one piece must have been added before this point.
    const auto& first = pieces.front();
    const auto& last = pieces.back();

    IconContour c (left.front().from);
    for (const auto& s : left)
        s.appendTo (c);
    appendCap (c, endCap, last.to, last.directionAtEnd(), h);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        it->reversed().appendTo (c);
    // The start cap faces backwards, hence the negated direction. Its left is then the right
    // side's first point, where the walk has just arrived, and it ends where the outline began.
    appendCap (c, startCap, first.from, -first.directionAtStart(), h);
    return c;
}
