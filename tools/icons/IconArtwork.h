#pragma once

#include "tools/icons/IconContour.h"

#include <functional>
#include <map>

// The drawings of every icon, in a box whose longer side is about 100 units. Most are drawn
// here in code; a few subjects take their outline from a glyph of the Fork Awesome font
// (assets/icons/ForkAwesomeGlyphs.svg). The converter fits each drawing into its exact box and
// puts every outline the right way round, so a drawing only has to get the shapes right.
class IconArtwork
{
public:
    using Point = juce::Point<float>;

    struct Drawing
    {
        float ratio = 1.0f;          // width / height of the finished icon
        juce::String glyph;          // a glyph name, or empty for a drawing in code
        std::function<std::vector<IconContour>()> draw;
        juce::AffineTransform glyphTransform; // applied to the glyph before fitting
        std::map<juce::String, Point> probes; // named points, in the drawing's own units
    };

    // Every artwork by its key; several icon names may share one.
    static std::map<juce::String, Drawing> all();
};
