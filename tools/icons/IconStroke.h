#pragma once

#include "tools/icons/IconContour.h"

// The outline of a stroked line of one weight: a spine of straight pieces and circular arcs,
// with end caps and corner joins. Builds one clean contour, so a stroke never overlaps itself
// the way two filled shapes laid on top of each other would.
class IconStroke
{
public:
    using Point = juce::Point<float>;

    struct Cap
    {
        enum class Kind { butt, round, square, arrow, dot };
        Kind kind = Kind::butt;
        float halfWidth = 0.0f; // arrow: half the head's width; dot: the dot's radius
        float length = 0.0f;    // arrow: from the line's end to the tip

        static Cap butt() { return {}; }
        static Cap round() { return { Kind::round }; }
        static Cap square() { return { Kind::square }; }
        static Cap arrow (float headHalfWidth, float headLength) { return { Kind::arrow, headHalfWidth, headLength }; }
        static Cap dot (float radius) { return { Kind::dot, radius }; }
    };

    enum class Join { miter, round };

    IconStroke (Point start, float weight);

    IconStroke& lineTo (Point p);
    // An arc about a centre (angles as in IconContour::arcTo). The pen must lie at its start;
    // it meets the previous piece smoothly (corners are joined between straight pieces only).
    IconStroke& arcTo (Point centre, float radius, float fromAngle, float toAngle);

    IconContour outline (Cap startCap, Cap endCap, Join join = Join::miter) const;

private:
    struct Piece
    {
        bool isArc = false;
        Point from, to, centre;
        float radius = 0.0f, fromAngle = 0.0f, toAngle = 0.0f;

        Point directionAtStart() const;
        Point directionAtEnd() const;
    };

    Point pen;
    float halfWeight;
    std::vector<Piece> pieces;
};
