/*
 * Draws a rotary effect knob from back to front: background, track ring, value arc, body, then the
 * pointer and caption through effectKnobEnd. The radius and centre are worked out here and written
 * into k before k goes to the drawing helpers, which share it.
 */
#include "dormant/gui/styles/QmCLAF_FxKnob.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmStyleFont.h"

using namespace QmDormantKnobParts;

void QmCLAF_FxKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                      juce::Slider& slider)
{
    Knob k (slider, pos, start, end, fxUnitShared->centreSnapNames);
    const auto name = slider.getName();
    const bool type = name == "Type";
    const float w = (float) k.w, h = (float) k.h;

    const int captionTop = (int) (0.77f * h);
    const juce::Rectangle<int> caption (0, captionTop, k.w, juce::jmax (0, k.h - (int) (0.03f * h) - captionTop));
    // Two pixels are kept free on each side before scaling: a 60 by 60 slider gives 0.89 * 56 =
    // 49.84. Sizes below 4 give 0 instead of a negative diameter.
    const float d = 0.89f * juce::jmax (0.0f, juce::jmin (w, h) - 4.0f);
    k.radius = d / 2.0f;
    k.cx = k.w <= 4 ? 2.0f : 2.0f + (w - 4.0f) / 2.0f;
    // A slider at least as tall as it is wide moves its knob down by 4 percent of the height, in
    // whole pixels.
    k.cy = 2.0f + k.radius + (k.h >= k.w ? (float) (int) (0.04f * h) : 0.0f);
    const float r = k.radius;
    const juce::Rectangle<float> knobArea (2.0f, k.cy - r, juce::jmax (0.0f, w - 4.0f), d);
    const float s = juce::jmax (0.058f * w, 1.0f);

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    if (! type)
    {
        g.setColour (k.colour (juce::Slider::rotarySliderOutlineColourId));
        g.fillPath (ring (track (k, 0.95f * r, k.listed), s));
    }

    if (k.active && ! type)
    {
        // The arc takes the track's radius and width, so it must be painted after the track to lie
        // on top of it.
        g.setColour (k.colour (juce::Slider::trackColourId));
        g.fillPath (ring (k.listed ? bipolarArc (k, 0.95f * r) : valueArc (k, 0.95f * r), s));
    }

    body (g, k, 0.7f * r, juce::Colour (0xff282828), juce::Colour (0xff808080), true);

    effectKnobEnd (g, k, knobPaths.getFramePath(), { 0.135f, 0.59f, 0.55f, 2.0f, knobArea, caption, 0.99f });
}
