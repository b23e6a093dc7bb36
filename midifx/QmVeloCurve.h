#pragma once

#include "midifx/MidiFxVeloData.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The velocity effect's curve: break and curve points in the unit square, kept as the
// children of the "velocurve" tree in curve order, and the 1024-entry table they give.
// x is the incoming velocity (0 left, 1 right), y is measured from the top, so the
// outgoing velocity is 1 - y. The first point is the start point and the last the end
// point; both are always break points.
struct QmVeloCurve
{
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        bool isBreak = true;

        bool operator== (const Point&) const = default;
    };

    using Table = MidiFxVeloData::Curve;

    // The points a tree holds, child by child ("xfactor", "yfactor", "breakflag"). Values
    // that are not finite numbers read as 0 and positions are limited to 0..1 (the tree is
    // outside input); the first and last points become break points.
    static std::vector<Point> readPoints (const juce::ValueTree& curveTree);

    // The two points of a new curve: the straight line from (0, 1) to (1, 0).
    static std::vector<Point> initialPoints();

    // A tree child for a point ("xfactor", "yfactor", "breakflag"), of the given type.
    static juce::ValueTree pointChild (const Point& point, const juce::Identifier& type);

    // Replaces the tree's children by the initial points ("point1", "point2"). A curve has
    // them from the start, so showing a curve never writes them.
    static void setInitialPoints (juce::ValueTree& curveTree, juce::UndoManager* undo);

    // The table of a curve, from its points alone, so the same curve gives the same table
    // at any editor size and whether or not the editor is showing. Points are ordered by x
    // (start first, end last); a break point joins its predecessor with a straight line, a
    // curve point pulls a quadratic towards itself that ends at the next point when that is
    // a break point, else halfway to it. Entry j samples x = (j + 2) / 1029: the first
    // segment crossing that vertical gives 1 - y limited to 0..1; none gives 1, so a curve
    // of fewer than two points is all 1.
    static Table makeTable (std::vector<Point> points);

    // Tree child index for a point added at x: before the first point (in curve order)
    // lying right of it, else before the end point, never before the start point.
    static int insertIndex (const std::vector<Point>& pointsInOrder, float x) noexcept;

    // Tree child index to which a released point's child moves: the first point (in the
    // order after the drag, the released point included) at or right of its new x, kept
    // off the start place unless it is the start point and off the end place unless it is
    // the end point. `pressedIndex` is the child it had at the press.
    static int releaseIndex (const std::vector<Point>& pointsInOrder, int pressedIndex, float newX,
                             bool isStartPoint, bool isEndPoint) noexcept;

    // Factors of a point centred at `position` in an editor width × height: each at most 1, a
    // break point at least 0 in both, a curve point at least 0.005 in x (so it never sits
    // on the start point's edge) and 0 in y.
    static Point positionToFactors (juce::Point<float> position, float width, float height, bool isBreak) noexcept;

    // Curves hold at most this many points (the editor makes one component per point);
    // further children are not read.
    static constexpr int maxPoints = 256;
};
