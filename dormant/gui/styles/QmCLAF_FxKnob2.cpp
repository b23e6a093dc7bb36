/*
 * Draws a rotary effect knob whose rings depend on the slider: a listed name gets one track with
 * an arc from bipolarArc, other names get two concentric tracks with one modulation arc each, and
 * an unlisted "Type" gets none. The radius and centre are stored in k first, because the ring,
 * body and pointer helpers all receive k.
 */
#include "dormant/gui/styles/QmCLAF_FxKnob2.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmStyleFont.h"

using namespace QmDormantKnobParts;

void QmCLAF_FxKnob2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                       juce::Slider& slider)
{
    Knob k (slider, pos, start, end, fxUnitShared->centreSnapNames);
    const auto name = slider.getName();
    const bool type = name == "Type";
    const float w = (float) k.w, h = (float) k.h;

    const juce::Rectangle<int> caption (0, (int) (0.73f * h), k.w, k.h - (int) (0.73f * h));
    const int y0 = (int) (0.05f * h);
    // The knob area reaches a fifth of the way into the caption: with h = 100 the caption starts
    // at 73 and is 27 high, so the area runs from 5 to 78 and the radius is 36.5.
    const int knobHeight = juce::jmax (0, caption.getY() + (int) (0.2f * (float) caption.getHeight()) - y0);
    k.radius = (float) knobHeight / 2.0f;
    k.cx = w / 2.0f;
    k.cy = (float) y0 + k.radius;
    const float r = k.radius;
    const float s = juce::jmax (0.041f * w, 1.0f);

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    g.setColour (k.colour (juce::Slider::rotarySliderOutlineColourId));
    if (k.listed)
        g.fillPath (ring (track (k, 0.95f * r, true), s));
    else if (! type)
    {
        g.fillPath (ring (track (k, 0.95f * r, false), s));
        g.fillPath (ring (track (k, 0.78f * r, false), s));
    }

    if (k.active && k.listed)
    {
        g.setColour (k.colour (juce::Slider::thumbColourId));
        g.fillPath (ring (bipolarArc (k, 0.95f * r), s));
    }
    else if (k.active && ! type)
    {
        g.setColour (k.colour (juce::Slider::thumbColourId));
        // Each arc must keep the radius of its own track: "Mod1" lies on the inner one at 0.78 r,
        // "Mod2" on the outer one at 0.95 r.
        g.fillPath (ring (modArc (k, 0.78f * r, modDepth (slider, "Mod1")), s));
        g.setColour (k.colour (juce::Slider::trackColourId));
        g.fillPath (ring (modArc (k, 0.95f * r, modDepth (slider, "Mod2")), s));
    }

    body (g, k, 0.63f * r, juce::Colour (0xff282828), juce::Colour (0xff808080), true);

    effectKnobEnd (g, k, knobPaths.getFramePath(),
                   { 0.115f, 0.57f, 0.53f, 3.0f, juce::Rectangle<int> (0, y0, k.w, knobHeight).toFloat(), caption, 0.6f });
}
