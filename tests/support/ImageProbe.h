#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace qmtest
{
// Small pixel probes for pictures painted off-screen.

// The smallest rectangle holding every pixel for which the test holds (empty if none).
juce::Rectangle<int> boundsWhere (const juce::Image& image, const std::function<bool (juce::Colour)>& test);

// The same, looking only at the pixels inside an area of the image.
juce::Rectangle<int> boundsWhere (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test);

// Pixels within tolerance (per channel, alpha included) of the colour.
bool near (juce::Colour a, juce::Colour b, int tolerance = 2);
juce::Rectangle<int> boundsOfColour (const juce::Image& image, juce::Colour colour, int tolerance = 2);

// The colour that most pixels of the area have (the whole image when the area is empty): a
// control's ground around what it draws on it. Transparent black for an empty image.
juce::Colour mostCommonColour (const juce::Image& image, juce::Rectangle<int> area = {});

// Where two pictures of the same size differ (empty if nowhere).
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b);

// Whether two pictures have the same size and format and every pixel alike.
bool samePixels (const juce::Image& a, const juce::Image& b);

// Paints into a fresh transparent ARGB image of size x scale.
juce::Image paintToImage (juce::Point<int> size, float scale, const std::function<void (juce::Graphics&)>& paint);
} // namespace qmtest
