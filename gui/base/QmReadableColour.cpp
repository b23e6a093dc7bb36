/*
 * Measures how well a text colour stands out from its ground and, where it falls short, searches
 * in steps of one percent towards white or black. Each candidate is judged as it would be seen,
 * composited over the opaque ground.
 */
#include "gui/base/QmReadableColour.h"

#include <cmath>

namespace QmReadableColour
{
double relativeLuminance (juce::Colour c)
{
    const auto linear = [] (juce::uint8 v)
    {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };

    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}

double contrast (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour readableOn (juce::Colour text, juce::Colour ground)
{
    const auto opaqueGround = ground.withAlpha (1.0f);
    const auto shown = opaqueGround.overlaidWith (text);

    if (contrast (shown, opaqueGround) >= minimumContrast)
        return text;

    // Equal luminance counts as lighter, so such a text tries white first.
    const bool lighter = relativeLuminance (shown) >= relativeLuminance (opaqueGround);
    const auto ownEnd = lighter ? juce::Colours::white : juce::Colours::black;
    // One end can always reach the target: even on the ground where white and black contrast
    // equally, each gives about 4.6.
    const auto end = contrast (ownEnd, opaqueGround) >= targetContrast ? ownEnd : (lighter ? juce::Colours::black : juce::Colours::white);
    const bool towardsLight = end == juce::Colours::white;

    // Luminance grows steadily along the way, so the first step on the far side of the ground
    // that reaches the target is the nearest colour that does. A see-through text that cannot
    // get there becomes opaque.
    const auto opaqueText = text.withAlpha (1.0f);

    // The first pass keeps the text's alpha; the second runs opaque.
    for (const float alpha : { text.getFloatAlpha(), 1.0f })
    {
        for (int step = 1; step <= 100; ++step)
        {
            const auto candidate = opaqueText.interpolatedWith (end, (float) step / 100.0f).withAlpha (alpha);
            const auto seen = opaqueGround.overlaidWith (candidate);
            // When the end lies across the ground, early steps may still be on the text's old
            // side, and these must not be accepted.
            const bool farSide = towardsLight ? relativeLuminance (seen) > relativeLuminance (opaqueGround)
                                              : relativeLuminance (seen) < relativeLuminance (opaqueGround);

            if (farSide && contrast (seen, opaqueGround) >= targetContrast)
                return candidate;
        }
    }

    return end;
}
} // namespace QmReadableColour
