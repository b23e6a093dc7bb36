#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qmtest
{
// The picture tool's rule for two pictures of one editor (a drawing and a screenshot, say):
// they show the same layout when their sizes agree and at most 3 % of their pixels differ by
// more than 24 in a colour channel. Moving parts (meters, the playing step, a hovered
// button) stay far below that; a panel in another place or at another scale changes much more.
namespace SameLayout
{
constexpr int channelTolerance = 24;
constexpr double maxDifferingShare = 0.03;

// The share of pixels of a that differ from b (1 when the sizes differ).
double differingShare (const juce::Image& a, const juce::Image& b);

inline bool holds (const juce::Image& a, const juce::Image& b)
{
    return differingShare (a, b) <= maxDifferingShare;
}
} // namespace SameLayout
} // namespace qmtest
