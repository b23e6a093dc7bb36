/*
 * Checks the ready-made knob paths by turning them into plain lists of points and comparing the
 * corners exactly, which works because the coordinates are whole numbers.
 */
#include "gui/styles/KnobPathHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The points of a path, sub-path by sub-path.
std::vector<std::vector<juce::Point<float>>> polylines (const juce::Path& p)
{
    std::vector<std::vector<juce::Point<float>>> result;

    for (juce::Path::Iterator it (p); it.next();)
    {
        // Two separate tests, not an else: a start element opens a new list and also adds its own
        // point. Curve and close elements are skipped, so a closed triangle yields three points. A
        // start must precede any line, as back() needs a list.
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            result.emplace_back();
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            result.back().emplace_back (it.x1, it.y1);
    }

    return result;
}

TEST (KnobPathHelper, bracketsAreOpenCornersWithTheirArmLengths)
{
    const KnobPathHelper h;
    using P = juce::Point<float>;

    // The order of the corners is part of the check: top left, bottom left, top right, bottom
    // right, in a square of 100.
    EXPECT_EQ (polylines (h.getFramePath()),
               (std::vector<std::vector<P>> { { { 0, 10 }, { 0, 0 }, { 10, 0 } },
                                              { { 0, 90 }, { 0, 100 }, { 10, 100 } },
                                              { { 100, 10 }, { 100, 0 }, { 90, 0 } },
                                              { { 100, 90 }, { 100, 100 }, { 90, 100 } } }));
    EXPECT_EQ (polylines (h.getModFramePath())[2], (std::vector<P> { { 100, 20 }, { 100, 0 }, { 80, 0 } }));
    EXPECT_EQ (polylines (h.getSliderFramePath())[3], (std::vector<P> { { 100, 90 }, { 100, 100 }, { 85, 100 } }));
    EXPECT_EQ (h.getSliderFramePath().getBounds(), juce::Rectangle<float> (0, 0, 100, 100));
    EXPECT_EQ (polylines (h.getTrianglePath())[0], (std::vector<P> { { 0, 0 }, { 120, 0 }, { 60, 100 } }));
}
} // namespace
