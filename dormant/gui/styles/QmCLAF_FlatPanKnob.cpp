/*
 * Draws a flat pan knob whose value arc grows from the centre. The geometry goes into the Knob
 * first, since the path helpers read it; an inactive knob stops after the background and track.
 */
#include "dormant/gui/styles/QmCLAF_FlatPanKnob.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"

using namespace QmDormantKnobParts;

void QmCLAF_FlatPanKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                           juce::Slider& slider)
{
    // Holds the shared names like its family but never asks them.
    Knob k (slider, pos, start, end, {});
    // Leaves one pixel around the square, which stays at the top left: 50 by 60 gives side 48,
    // radius 24 and centre (25, 25).
    const float side = (float) juce::jmax (0, juce::jmin (k.w, k.h) - 2);
    k.radius = side / 2.0f;
    k.cx = k.cy = 1.0f + k.radius;
    const float r = k.radius, d = k.diameter();
    const float s = juce::jmax (0.08f * (float) k.w, 1.0f);
    const auto trackColour = k.colour (juce::Slider::trackColourId);

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    g.setColour (k.colour (juce::Slider::thumbColourId));
    g.fillPath (ring (track (k, 0.95f * r, false), s));

    if (! k.active)
        return;

    g.setColour (trackColour);
    g.fillPath (ring (bipolarArc (k, 0.95f * r), s));
    // Drawn after the arc, so that the pointer lies on top.
    pointer (g, k, 0.12f * d, 0.75f * r, 0.78f * r, 1.0f, trackColour, juce::Colours::transparentBlack);
    if (k.hovered)
        frame (g, knobPaths.getFramePath(), { 1.0f, 1.0f, side, side }, 1.1f, trackColour.withAlpha (0.8f));
}
