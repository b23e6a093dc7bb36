#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The envelope of a modulation unit as the point field draws and samples it, without any
// component: the points as stored, their cleaning when they come from outside, the looping
// outline through them, the 1024-value table sampled from that outline, and the point moves
// of randomise and shift.
//
// The table is sampled on a field of one size, the point field's at the editor's design size,
// so it depends on the points alone: the unit's data computes the same table for a state that
// has none as the editor computes after an edit, at whatever size the editor is shown.
//
// Point factors are fractions of the field: x from the left edge, y from the top edge (so
// y 0 is the envelope's value 1). A break point is a corner; a run of curve points is a
// smooth curve whose pieces meet half-way between them.
//
// Threads: any; no shared state.
struct QmMPE_EnvShape
{
    struct Point
    {
        bool isBreak = true;
        float x = 0.0f;
        float y = 1.0f;
    };

    // A point as laid out on the field: its flag and its bounds there.
    struct Placed
    {
        bool isBreak = true;
        juce::Rectangle<int> bounds;
    };

    static constexpr int tableSize = 1024;
    // More points than any drawing needs; a state or text with more keeps the first ones.
    static constexpr int maxPoints = 256;
    // A curve point's x stays off the left edge, so its curve keeps a width.
    static constexpr float minCurveX = 0.005f;

    // The one point an empty envelope has: a break point in the bottom-left corner.
    static Point defaultPoint() noexcept { return {}; }

    // Factors limited as a released point takes them: x and y at most 1, y at least 0, x at
    // least 0 for a break point and minCurveX for a curve point.
    static Point limited (Point p) noexcept;

    // The points of a stored state, read by position from the children of root ("xfactor",
    // "yfactor", "breakflag"): a missing property reads 0, a point with a factor that is not
    // a finite number is dropped, the rest are limited, at most maxPoints are kept, and a
    // state without any point gives the default point.
    static std::vector<Point> readPoints (const juce::XmlElement& root);

    // The field the table is sampled on.
    static constexpr int tableFieldWidth = 576;
    static constexpr int tableFieldHeight = 155;

    // The size of a point on a field h high.
    static int pointSizeFor (int fieldHeight) noexcept;

    // Where a point lies on a field w by h, its bounds pointSize wide and high.
    static juce::Rectangle<int> placedBounds (Point p, int w, int h, int pointSize) noexcept;

    // The points laid out on a field w by h in drawing order: by the whole-number centre of
    // their bounds, points with the same centre in the order given.
    static std::vector<Placed> place (const std::vector<Point>& points, int w, int h);

    // The table of the points (size values 0..1), sampled on the table field.
    static void tableFor (const std::vector<Point>& points, float* table, int size);

    // The outline through the placed points (already in drawing order) on a field w by h,
    // starting below the left edge and returning below the right edge. The first point sets
    // the level the loop starts and ends at: the bottom when it lies more than 1 unit right of
    // the left edge, else its own height.
    static juce::Path buildOutline (const std::vector<Placed>& points, float w, float h);

    // Samples the closed outline into table (size values 0..1): value j is 1 minus the height,
    // as a fraction of h, where the outline first crosses the vertical line at x (j + 2) * d,
    // d = w / (size + 5); 0 where it crosses none.
    static void sampleTable (const juce::Path& closedOutline, float w, float h, float* table, int size);

    // One step of a shift: 0.01 of the width to the left or right, re-entering at the other
    // edge; y kept just inside the field.
    static Point shifted (Point p, bool left) noexcept;

    // 2 to 11 break points, then 1 to as many curve points, at random positions.
    static std::vector<Point> randomPoints (juce::Random& random);
};
