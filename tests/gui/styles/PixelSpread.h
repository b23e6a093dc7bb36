#pragma once

#include "ImageProbe.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qmtest
{
// How many pixels pass the test.
inline int countWhere (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// Where the pixels of one colour lie around a knob's centre: the angles (clockwise from twelve
// o'clock, unwrapped onto a knob's track, pi .. 3 pi) and the mean distance. Arc tests read
// where an arc starts and stops and on which ring it lies.
struct Spread
{
    int count = 0;
    double minAngle = 10.0, maxAngle = -10.0, meanRadius = 0.0;
};

inline Spread spreadOf (const juce::Image& image, juce::Colour colour, juce::Point<double> centre, int tolerance = 2)
{
    constexpr double pi = juce::MathConstants<double>::pi;
    Spread s;
    double radiusSum = 0.0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (! near (image.getPixelAt (x, y), colour, tolerance))
                continue;

            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            double angle = std::atan2 (dx, -dy);
            if (angle < 0.0)
                angle += 2.0 * pi;
            if (angle < pi)
                angle += 2.0 * pi;

            ++s.count;
            radiusSum += std::hypot (dx, dy);
            s.minAngle = std::min (s.minAngle, angle);
            s.maxAngle = std::max (s.maxAngle, angle);
        }

    s.meanRadius = s.count > 0 ? radiusSum / s.count : 0.0;
    return s;
}
} // namespace qmtest
