#include "midifx/QmVeloCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Point = QmVeloCurve::Point;

juce::ValueTree pointTree (juce::var x, juce::var y, juce::var breakFlag)
{
    return juce::ValueTree ("point1", { { "xfactor", x }, { "yfactor", y }, { "breakflag", breakFlag } });
}

// Outgoing velocity of the table at incoming velocity x (the nearest sample).
float at (const QmVeloCurve::Table& table, double x)
{
    return table[(size_t) juce::jlimit (0, 1023, juce::roundToInt (x * 1029.0 - 2.0))];
}
} // namespace

TEST (QmVeloCurve, theStraightLineGivesTheSamplePositions)
{
    const auto table = QmVeloCurve::makeTable (QmVeloCurve::initialPoints());

    for (int j = 0; j < 1024; ++j)
        ASSERT_NEAR (table[(size_t) j], (j + 2) / 1029.0, 1.0e-6) << j;
}

TEST (QmVeloCurve, fewerThanTwoPointsGiveOnes)
{
    for (const auto& points : { std::vector<Point> {}, std::vector<Point> { { 0.3f, 0.7f, true } } })
        for (const float v : QmVeloCurve::makeTable (points))
            ASSERT_EQ (v, 1.0f);
}

TEST (QmVeloCurve, breakPointsMakeCornersAndCurvePointsPull)
{
    // Up to (0.5, out 0.8), then flat.
    const auto corner = QmVeloCurve::makeTable ({ { 0.0f, 1.0f, true }, { 0.5f, 0.2f, true }, { 1.0f, 0.2f, true } });
    EXPECT_NEAR (at (corner, 0.25), 0.4f, 1e-3);
    EXPECT_NEAR (at (corner, 0.5), 0.8f, 1e-3);
    EXPECT_NEAR (at (corner, 0.9), 0.8f, 1e-6);

    // The same middle point as a curve point: a quadratic from the start to the end with
    // the point as its control, 0.6 at its middle.
    const auto curve = QmVeloCurve::makeTable ({ { 0.0f, 1.0f, true }, { 0.5f, 0.2f, false }, { 1.0f, 0.2f, true } });
    EXPECT_NEAR (at (curve, 0.5), 0.6f, 2e-3);
    EXPECT_LT (at (curve, 0.25), at (corner, 0.25));
    EXPECT_NEAR (at (curve, 1.0), 0.8f, 2e-3);

    // Two curve points in a row meet halfway between them.
    const auto twoCurves = QmVeloCurve::makeTable ({ { 0.0f, 1.0f, true }, { 0.25f, 0.0f, false },
                                                     { 0.75f, 0.0f, false }, { 1.0f, 1.0f, true } });
    EXPECT_NEAR (at (twoCurves, 0.5), 1.0f, 1e-3);
    EXPECT_NEAR (at (twoCurves, 0.0), 0.0f, 2e-2);
}

TEST (QmVeloCurve, pointsAreTakenInXOrderWithStartAndEndAtTheEnds)
{
    // Tree order need not be x order; the start and end points keep their places.
    const auto shuffled = QmVeloCurve::makeTable ({ { 0.0f, 1.0f, true }, { 0.75f, 0.5f, true },
                                                    { 0.25f, 0.5f, true }, { 1.0f, 0.0f, true } });
    const auto sorted = QmVeloCurve::makeTable ({ { 0.0f, 1.0f, true }, { 0.25f, 0.5f, true },
                                                  { 0.75f, 0.5f, true }, { 1.0f, 0.0f, true } });
    EXPECT_EQ (shuffled, sorted);

    // Where the line runs back over itself the first crossing counts.
    const auto backwards = QmVeloCurve::makeTable ({ { 0.6f, 1.0f, true }, { 0.2f, 0.0f, true }, { 1.0f, 0.0f, true } });
    EXPECT_NEAR (at (backwards, 0.4), 0.5f, 2e-3);
    EXPECT_EQ (at (backwards, 0.1), 1.0f);   // no segment there
}

TEST (QmVeloCurve, treeValuesAreReadSafely)
{
    juce::ValueTree tree ("velocurve");
    tree.appendChild (pointTree ("nan", 1.0, false), nullptr);
    tree.appendChild (pointTree (0.4, "inf", 1), nullptr);
    tree.appendChild (pointTree (0.6, -3.0, 0), nullptr);
    tree.appendChild (pointTree ("junk", 7.0, 0), nullptr);

    const auto points = QmVeloCurve::readPoints (tree);
    ASSERT_EQ (points.size(), 4u);
    EXPECT_EQ (points[0], (Point { 0.0f, 1.0f, true }));     // the start is a break point
    EXPECT_EQ (points[1], (Point { 0.4f, 0.0f, true }));
    EXPECT_EQ (points[2], (Point { 0.6f, 0.0f, false }));
    EXPECT_EQ (points[3], (Point { 0.0f, 1.0f, true }));     // so is the end

    for (const float v : QmVeloCurve::makeTable (points))
    {
        ASSERT_GE (v, 0.0f);
        ASSERT_LE (v, 1.0f);
    }

    juce::ValueTree huge ("velocurve");
    for (int i = 0; i < QmVeloCurve::maxPoints + 10; ++i)
        huge.appendChild (pointTree (i / 2000.0, 0.5, 0), nullptr);
    EXPECT_EQ (QmVeloCurve::readPoints (huge).size(), (size_t) QmVeloCurve::maxPoints);
}

TEST (QmVeloCurve, newAndReleasedPointsKeepTheTreeInCurveOrder)
{
    const std::vector<Point> three { { 0.0f, 1.0f, true }, { 0.6f, 0.5f, true }, { 1.0f, 0.0f, true } };
    EXPECT_EQ (QmVeloCurve::insertIndex (three, 0.3f), 1);
    EXPECT_EQ (QmVeloCurve::insertIndex (three, 0.8f), 2);
    EXPECT_EQ (QmVeloCurve::insertIndex (three, 1.0f), 2);     // before the end point
    EXPECT_EQ (QmVeloCurve::insertIndex ({ { 0.5f, 0.5f, true }, { 1.0f, 0.0f, true } }, 0.1f), 1);  // never first
    EXPECT_EQ (QmVeloCurve::insertIndex ({}, 0.5f), 0);

    // A point dragged from child 2 to x 0.2 in start, 0.2 (itself), 0.5, end.
    const std::vector<Point> afterDrag { { 0.0f, 1.0f, true }, { 0.2f, 0.4f, true }, { 0.5f, 0.5f, true }, { 1.0f, 0.0f, true } };
    EXPECT_EQ (QmVeloCurve::releaseIndex (afterDrag, 2, 0.2f, false, false), 1);

    // Dragged onto the start's x or the end's x it stays beside them.
    const std::vector<Point> onStart { { 0.0f, 1.0f, true }, { 0.0f, 0.4f, true }, { 1.0f, 0.0f, true } };
    EXPECT_EQ (QmVeloCurve::releaseIndex (onStart, 1, 0.0f, false, false), 1);
    EXPECT_EQ (QmVeloCurve::releaseIndex (three, 1, 0.8f, false, false), 1);

    // The start and end points stay where they are.
    EXPECT_EQ (QmVeloCurve::releaseIndex (three, 0, 0.0f, true, false), 0);
    EXPECT_EQ (QmVeloCurve::releaseIndex (three, 2, 1.0f, false, true), 2);
    EXPECT_EQ (QmVeloCurve::releaseIndex ({ { 0.0f, 1.0f, true } }, 0, 0.0f, true, true), 0);
}

TEST (QmVeloCurve, positionToFactors)
{
    struct Case { float x, y; bool isBreak; Point expected; };
    const Case cases[] = {
        { 50.0f, 25.0f, true, { 0.5f, 0.25f, true } },
        { 0.0f, 10.0f, false, { 0.005f, 0.1f, false } },    // a curve point at the left edge
        { 0.0f, 10.0f, true, { 0.0f, 0.1f, true } },        // a break point there
        { -8.0f, -8.0f, true, { 0.0f, 0.0f, true } },
        { -8.0f, -8.0f, false, { 0.005f, 0.0f, false } },
        { 250.0f, 300.0f, true, { 1.0f, 1.0f, true } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmVeloCurve::positionToFactors ({ c.x, c.y }, 100.0f, 100.0f, c.isBreak), c.expected)
            << c.x << ", " << c.y;

    EXPECT_EQ (QmVeloCurve::positionToFactors ({ 5.0f, 5.0f }, 0.0f, 0.0f, true), (Point { 0.0f, 0.0f, true }));
}
