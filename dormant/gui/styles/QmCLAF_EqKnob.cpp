/*
 * Draws a knob under its caption from the slider's own bounds. The sizes are settled first and
 * stored in the Knob, because the path helpers take it as input; the layers then go on from back
 * to front: background, track, value arc, body, pointer, hover frame and text. An inactive knob
 * gets no arc, pointer or frame.
 */
#include "dormant/gui/styles/QmCLAF_EqKnob.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmStyleFont.h"

using namespace QmDormantKnobParts;

void QmCLAF_EqKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                      juce::Slider& slider)
{
    Knob k (slider, pos, start, end, fxUnitShared->centreSnapNames);
    const float w = (float) k.w, h = (float) k.h;

    // The caption takes what the truncated 0.7 share leaves. At a height of 85 it gets 26 pixels,
    // the gap is 2, the knob starts at 28 and is 57 high, so its radius is 28.5 and its centre
    // lies at 56.5.
    const juce::Rectangle<int> caption (0, 0, k.w, k.h - (int) (0.7f * h));
    const int top = caption.getHeight() + juce::jmax ((int) (0.03f * h), 1);
    const int knobHeight = juce::jmax (0, k.h - top);
    k.radius = (float) knobHeight / 2.0f;
    k.cx = w / 2.0f;
    k.cy = (float) top + k.radius;
    const float r = k.radius, d = k.diameter();
    // At least one pixel, so the ring stays visible on narrow knobs.
    const float s = juce::jmax (0.08f * w, 1.0f);

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    g.setColour (k.colour (juce::Slider::rotarySliderOutlineColourId));
    g.fillPath (ring (track (k, 0.95f * r, true), s));

    if (k.active)
    {
        g.setColour (k.colour (juce::Slider::trackColourId));
        g.fillPath (ring (bipolarArc (k, 0.95f * r), s));
    }

    body (g, k, 0.7f * r, juce::Colour (0xff282828), juce::Colour (0xffdddddd), k.active);

    if (k.active)
    {
        pointer (g, k, 0.155f * d, 0.65f * r, 0.59f * r, 2.0f, juce::Colours::white.darker (0.1f), juce::Colour (0xff202020));
        if (k.hovered)
            frame (g, knobPaths.getFramePath(), juce::Rectangle<int> (0, top, k.w, knobHeight).toFloat(), 1.1f,
                   juce::Colour (0xffaaaaaa));
    }

    g.setColour (k.colour (juce::Slider::textBoxTextColourId).withAlpha (k.active ? 1.0f : 0.35f));
    g.setFont (QmStyleFont::points ("SemiBold", 0.68f * (float) caption.getHeight()));
    g.drawFittedText (slider.getName(), caption.translated (0, 1), juce::Justification::centredTop, 1, 0.5f);

    // The marks give way while the pointer is over the knob.
    if (! k.hovered && k.listed)
        minusPlus (g, k);
}
