#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// One icon: a filled outline stored as constant data in the framework's binary path format
// (non-zero winding, cut-outs running against the shape around them). Nothing is cached:
// every paint parses the data again and fits it to the rectangle it is given.
struct QmIcon
{
    const unsigned char* data = nullptr;
    size_t size = 0;

    // The outline in the icon's own units.
    juce::Path createPath() const;

    // The outline fitted into an area: with kept proportions it takes the largest size that
    // fits and is centred, otherwise it is stretched to cover the area exactly. An area
    // without width or height gives an empty path.
    juce::Path createPath (juce::Rectangle<float> area, bool keepProportions = true) const;

    // Fits the icon into the area, turns it about the area's centre (clockwise on screen) when
    // asked, and fills it in one colour.
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
               bool keepProportions = true, float rotationRadians = 0.0f) const;
};
