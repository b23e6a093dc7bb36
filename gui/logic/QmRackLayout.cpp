/*
 * Computes the rack's rectangles in one pass from left to right. Each step starts at the right
 * edge of the last rectangle, so a panel and the slot after it must be added in that order.
 * Heights, gaps and panel widths follow the rack height, while slot widths and the trailing margin
 * follow the view width.
 */
#include "gui/logic/QmRackLayout.h"

namespace
{
    // Octave, transpose, harmonizer, scale, velocity, note chance, note echo, MIDI
    // controller, CC, second scale.
    constexpr float widthFactors[MidiFxRackOrder::numEffectTypes] = {
        0.6237623f, 1.1f, 1.5693f, 1.539603f, 1.80198f, 0.98f, 2.0f, 1.3069307f, 1.460396f, 1.20297f
    };
}

float QmRackLayout::widthFactor (int type) noexcept
{
    if (type < 0 || type >= MidiFxRackOrder::numEffectTypes)
        return 0.1f;

    return widthFactors[type];
}

QmRackLayout::Result QmRackLayout::layout (int width, int height, const MidiFxRackOrder& order)
{
    const int w = juce::jmax (0, width);
    const int h = juce::jmax (0, height);

    // At height 200 the gap is 6 and the slots are 188 high; the minimum of 2 keeps children apart
    // in a tiny rack.
    const int gap = juce::jmax (2, static_cast<int> (0.03 * h));
    const int innerHeight = juce::jmax (0, h - 2 * gap);
    const int slotWidth = juce::jmax (0, static_cast<int> (0.012 * w));
    const int trailing = juce::jmax (5, static_cast<int> (0.015 * w));

    Result result;
    result.bounds.reserve (static_cast<size_t> (2 * order.length + 1));
    // This slot exists even for an empty rack, so back() below has a rectangle to read.
    result.bounds.emplace_back (gap, gap, slotWidth, innerHeight);

    for (int i = 0; i < order.length; ++i)
    {
        const auto& entry = order[i];
        const float factor = entry.minimised ? minimisedWidthFactor : widthFactor (entry.type);
        // The fraction is dropped: an octave panel at height 200 is 124 wide, from 124.75.
        const int panelWidth = juce::jmax (0, static_cast<int> (factor * static_cast<float> (h)));

        const int panelX = result.bounds.back().getRight() + gap;
        // Starting 2 lower and being 2 shorter keeps the panel's bottom edge level with the slots.
        result.bounds.emplace_back (panelX, gap + 2, panelWidth, juce::jmax (0, innerHeight - 2));
        result.bounds.emplace_back (panelX + panelWidth + gap, gap, slotWidth, innerHeight);
    }

    result.contentWidth = result.bounds.back().getRight() + trailing;
    return result;
}
