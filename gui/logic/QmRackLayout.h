#pragma once

#include "midifx/MidiFxRackOrder.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the rack content panel puts its children: an insert slot before, between and after
// the effect panels, left to right, with equal gaps. An expanded panel is its type's width
// factor times the rack height wide (single precision), a minimised one 0.14 times.
struct QmRackLayout
{
    static constexpr float minimisedWidthFactor = 0.14f;

    // Expanded width of an effect panel as a multiple of the rack height; 0.1 for a type
    // outside 0..9.
    static float widthFactor (int type) noexcept;

    struct Result
    {
        // Slot 0, panel 0, slot 1, panel 1, ..., the last slot: 2 × length + 1 rectangles in
        // the rack content panel's own coordinates.
        std::vector<juce::Rectangle<int>> bounds;

        // The width the content needs, trailing margin included.
        int contentWidth = 0;
    };

    // Lays out the order for a view `width` wide and `height` high.
    static Result layout (int width, int height, const MidiFxRackOrder& order);
};
