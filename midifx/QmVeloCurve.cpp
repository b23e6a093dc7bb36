/*
 * Turns the points of a velocity curve into its lookup table and does the index and position
 * arithmetic for editing them. For the table, the points are put in curve order, flattened into
 * straight segments and sampled entry by entry. The tree functions read and write the same three
 * properties, and the index functions return child positions that keep the start and end points in
 * their places.
 */
#include "midifx/QmVeloCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
    constexpr int tableSize = MidiFxVeloData::curveSize;
    constexpr double sampleDenominator = tableSize + 5;     // x_j = (j + 2) / 1029
    constexpr int piecesPerCurve = 32;                       // flattening keeps within 1/4000

    struct Vec
    {
        double x, y;
    };

    // One straight piece of the flattened curve. It can be vertical, have no length, or run
    // backwards in x, because the end point stays last even when another point lies right of it.
    struct Segment
    {
        Vec a, b;
    };

    // Entry 0 samples about 0.0019 and entry 1023 about 0.9961, so neither edge of the square is
    // sampled itself.
    double sampleX (int j) noexcept
    {
        return (j + 2) / sampleDenominator;
    }

    float readFactor (const juce::ValueTree& child, const char* name)
    {
        // The finite check comes first because limiting would let NaN through.
        const float v = child.getProperty (name).toString().getFloatValue();
        return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
    }

    // The editor's order: by x, the start point first and the end point last.
    std::vector<QmVeloCurve::Point> inCurveOrder (const std::vector<QmVeloCurve::Point>& points)
    {
        const int n = static_cast<int> (points.size());
        std::vector<int> order (points.size());
        std::iota (order.begin(), order.end(), 0);
        // A stable sort keeps points of equal x in their given order, which decides the direction
        // of a vertical step.
        std::stable_sort (order.begin(), order.end(), [&] (int a, int b)
                          { return points[static_cast<size_t> (a)].x < points[static_cast<size_t> (b)].x; });

        // The two partitions move the first and last given points to the ends without disturbing
        // the rest. For x values 0.3, 0.1, 0.9, 0.6 the sorted order 1, 0, 3, 2 becomes 0, 1, 3, 2
        // and then 0, 1, 2, 3.
        std::stable_partition (order.begin(), order.end(), [] (int i) { return i == 0; });
        std::stable_partition (order.begin(), order.end(), [n] (int i) { return i != n - 1; });

        std::vector<QmVeloCurve::Point> ordered;
        ordered.reserve (points.size());

        for (const int i : order)
            ordered.push_back (points[static_cast<size_t> (i)]);

        // Needs at least one point; makeTable turns away lists of fewer than two before calling.
        ordered.front().isBreak = true;
        ordered.back().isBreak = true;
        return ordered;
    }

    // Walks the points with current as the pen position, so each piece starts where the one before
    // ended.
    std::vector<Segment> segmentsOf (const std::vector<QmVeloCurve::Point>& points)
    {
        std::vector<Segment> segments;
        const auto at = [&] (size_t i) { return Vec { points[i].x, points[i].y }; };
        Vec current = at (0);

        for (size_t i = 0; i < points.size(); ++i)
        {
            const Vec p = at (i);

            if (points[i].isBreak)
            {
                segments.push_back ({ current, p });
                current = p;
                continue;
            }

            Vec end = p;

            if (i + 1 < points.size())
            {
                const Vec next = at (i + 1);
                // Two curve points in a row meet halfway, at (0.6, 0.3) for (0.5, 0.2) and (0.7,
                // 0.4). That spot lies on the line between both control points, so the curve
                // passes it without a corner.
                end = points[i + 1].isBreak ? next : Vec { (p.x + next.x) * 0.5, (p.y + next.y) * 0.5 };
            }

            Vec previous = current;

            for (int k = 1; k <= piecesPerCurve; ++k)
            {
                // At k = 32, u is 0 and the last piece lands exactly on end.
                const double t = static_cast<double> (k) / piecesPerCurve;
                const double u = 1.0 - t;
                const Vec q { u * u * current.x + 2.0 * u * t * p.x + t * t * end.x,
                              u * u * current.y + 2.0 * u * t * p.y + t * t * end.y };
                segments.push_back ({ previous, q });
                previous = q;
            }

            current = end;
        }

        return segments;
    }
}

std::vector<QmVeloCurve::Point> QmVeloCurve::readPoints (const juce::ValueTree& curveTree)
{
    std::vector<Point> points;
    // When a tree holds more children than the limit, the last one read becomes the end point.
    const int n = juce::jmin (curveTree.getNumChildren(), maxPoints);
    points.reserve (static_cast<size_t> (n));

    for (int i = 0; i < n; ++i)
    {
        const auto child = curveTree.getChild (i);
        points.push_back ({ readFactor (child, "xfactor"), readFactor (child, "yfactor"),
                            child.getProperty ("breakflag").toString().getIntValue() != 0 });
    }

    if (! points.empty())
    {
        points.front().isBreak = true;
        points.back().isBreak = true;
    }

    return points;
}

// With y measured from the top, this line gives 1 - y = x, so the outgoing velocity follows the
// incoming one.
std::vector<QmVeloCurve::Point> QmVeloCurve::initialPoints()
{
    return { { 0.0f, 1.0f, true }, { 1.0f, 0.0f, true } };
}

juce::ValueTree QmVeloCurve::pointChild (const Point& point, const juce::Identifier& type)
{
    juce::ValueTree child (type);
    // No undo manager is needed here, as the child is not in a tree yet; appending it is the step
    // that can be undone.
    child.setProperty ("xfactor", (double) point.x, nullptr)
        .setProperty ("yfactor", (double) point.y, nullptr)
        .setProperty ("breakflag", point.isBreak ? 1 : 0, nullptr);
    return child;
}

void QmVeloCurve::setInitialPoints (juce::ValueTree& curveTree, juce::UndoManager* undo)
{
    const auto initial = initialPoints();
    curveTree.removeAllChildren (undo);
    curveTree.appendChild (pointChild (initial[0], "point1"), undo);
    curveTree.appendChild (pointChild (initial[1], "point2"), undo);
}

QmVeloCurve::Table QmVeloCurve::makeTable (std::vector<Point> points)
{
    Table table;
    table.fill (1.0f);

    if (points.size() < 2)
        return table;

    std::array<bool, tableSize> taken {};

    // Each segment claims the samples whose vertical it crosses and that no earlier segment
    // claimed, so the first crossing wins without testing every segment at every sample.
    for (const auto& s : segmentsOf (inCurveOrder (points)))
    {
        const double lo = std::min (s.a.x, s.b.x);
        const double hi = std::max (s.a.x, s.b.x);
        // The index bounds are deliberately a little wide, and the test on x below decides. For lo
        // = 0.5 the loop starts at 511, but 513 is the first entry whose x reaches 0.5. The limits
        // 1024 and -1 make the loop empty when a segment lies beyond the sampled entries.
        const int first = juce::jlimit (0, tableSize, static_cast<int> (std::floor (lo * sampleDenominator)) - 3);
        const int last = juce::jlimit (-1, tableSize - 1, static_cast<int> (std::ceil (hi * sampleDenominator)));

        for (int j = first; j <= last; ++j)
        {
            const double x = sampleX (j);

            if (taken[static_cast<size_t> (j)] || x < lo || x > hi)
                continue;

            // A vertical segment would divide by zero, so it gives the y of its start.
            const double y = s.a.x == s.b.x ? s.a.y : s.a.y + (x - s.a.x) / (s.b.x - s.a.x) * (s.b.y - s.a.y);
            const double out = 1.0 - y;

            table[static_cast<size_t> (j)] = std::isnan (out) ? 0.0f : static_cast<float> (juce::jlimit (0.0, 1.0, out));
            taken[static_cast<size_t> (j)] = true;
        }
    }

    return table;
}

int QmVeloCurve::insertIndex (const std::vector<Point>& pointsInOrder, float x) noexcept
{
    const int n = static_cast<int> (pointsInOrder.size());

    if (n == 0)
        return 0;

    int index = n - 1;

    for (int i = 0; i < n; ++i)
    {
        // Strictly greater, so a new point goes after existing ones at the same x: with points at
        // 0, 0.5 and 1, adding at 0.5 gives index 2.
        if (pointsInOrder[static_cast<size_t> (i)].x > x)
        {
            index = i;
            break;
        }
    }

    // The lower limit matters when a point is added left of the start point, or when the curve has
    // a single point.
    return juce::jlimit (1, n, index);
}

int QmVeloCurve::releaseIndex (const std::vector<Point>& pointsInOrder, int pressedIndex, float newX,
                               bool isStartPoint, bool isEndPoint) noexcept
{
    const int n = static_cast<int> (pointsInOrder.size());

    if (n <= 1)
        return juce::jlimit (0, juce::jmax (0, n - 1), pressedIndex);

    int target = pressedIndex;

    for (int j = 0; j < n; ++j)
    {
        // If a point moves from 0.3 to 0.8 among 0, 0.6 and 1, the new order is 0, 0.6, 0.8, 1 and
        // the target is 2. When no point qualifies, the pressed index stands.
        if (pointsInOrder[static_cast<size_t> (j)].x >= newX)
        {
            target = j;

            if (j == 0 && ! isStartPoint)
                target = 1;
            else if (j == n - 1 && ! isEndPoint)
                target = n - 2;

            break;
        }
    }

    return juce::jlimit (0, n - 1, target);
}

QmVeloCurve::Point QmVeloCurve::positionToFactors (juce::Point<float> position, float width, float height, bool isBreak) noexcept
{
    const auto factor = [] (float v, float size)
    {
        // An editor without size, or a position that is not finite, gives 0 instead of a bad
        // division.
        const float f = size > 0.0f && std::isfinite (v) ? v / size : 0.0f;
        return std::min (f, 1.0f);
    };

    Point p { factor (position.x, width), factor (position.y, height), isBreak };

    p.y = std::max (p.y, 0.0f);
    p.x = isBreak ? std::max (p.x, 0.0f) : (p.x < 0.005f ? 0.005f : p.x);
    return p;
}
