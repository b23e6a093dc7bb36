/*
 * Draws a rotary effect knob in layers: two tracks, a marker for listed names, the modulation
 * arcs, the body with its pointer, the caption and the end marks. The radius and centre are
 * written into k before the helpers use it, and the rectangle returned by body decides where the
 * caption goes. An inactive knob keeps its tracks, caption and marks but loses the arcs, pointer
 * and hover frame.
 */
#include "dormant/gui/styles/QmCLAF_FxKnob3.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmStyleFont.h"

using namespace QmDormantKnobParts;

// Three internal names map to shorter captions by exact match; any other name comes back
// unchanged. The drawing code still compares the slider's own name, so changing a caption here
// does not affect which marks are shown.
juce::String QmCLAF_FxKnob3::captionFor (const juce::String& name)
{
    if (name == "AmpVol") return "Vol";
    if (name == "Gain_bi") return "Gain";
    if (name == "Freq_bi") return "Freq";
    return name;
}

void QmCLAF_FxKnob3::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                       juce::Slider& slider)
{
    Knob k (slider, pos, start, end, fxUnitShared->centreSnapNames);
    const auto name = slider.getName();
    const float w = (float) k.w, h = (float) k.h;

    const int captionTop = (int) (0.8f * h);
    // captionTop only helps to size the caption: with h = 100 it is 80, and 4 pixels are left
    // below, giving a height of 16. The caption's position comes later from the body.
    const int captionHeight = juce::jmax (0, k.h - (int) (0.04f * h) - captionTop);
    const float l = juce::jmin (w, h) - 4.0f;
    // A slider smaller than 4 pixels either way would make l negative, so the diameter falls back
    // to 0.
    const float d = l > 0.0f ? 0.95f * l : 0.0f;
    k.radius = d / 2.0f;
    k.cx = k.w <= 4 ? 2.0f : 2.0f + (w - 4.0f) / 2.0f;
    k.cy = 2.0f + k.radius + (k.h >= k.w ? (float) (int) (0.04f * h) : 0.0f);
    const float r = k.radius;

    // Ring widths scale with the slider but stay at 1 or more: w = 60 gives tracks of 3.48 and
    // arcs of 3, while w = 17 gives 1 for both.
    const bool wide = 0.058f * w > 1.0f;
    const float s1 = wide ? 0.058f * w : 1.0f;
    const float s2 = wide ? juce::jmax (0.05f * w, 1.0f) : 1.0f;

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    g.setColour (k.colour (juce::Slider::rotarySliderOutlineColourId));
    g.fillPath (ring (track (k, 0.95f * r, false), s1));
    g.fillPath (ring (track (k, 0.78f * r, false), s1));

    const auto text = k.colour (juce::Slider::textBoxTextColourId);
    if (k.listed)
    {
        // This is a copy, so scaling it leaves the path held by knobPaths unchanged for the next
        // knob.
        auto marker = knobPaths.getTrianglePath();
        // Scaling needs a target with a real width and height, so tiny sliders skip the marker.
        if (w > 4.0f && d > 0.0f)
        {
            marker.scaleToFit (2.0f, 0.0f, w - 4.0f, 0.1f * d, true);
            g.setColour (text.withAlpha (0.9f));
            g.fillPath (marker);
        }
    }

    if (k.active)
    {
        g.setColour (k.colour (juce::Slider::textBoxHighlightColourId));
        g.fillPath (ring (modArc (k, 0.78f * r, modDepth (slider, "Mod1")), s2));
        g.setColour (k.colour (juce::Slider::trackColourId));
        g.fillPath (ring (modArc (k, 0.95f * r, modDepth (slider, "Mod2")), s2));
    }

    const auto disc = body (g, k, 0.63f * r,
                            k.active ? juce::Colour (0xff2d2d1f) : k.colour (juce::Slider::backgroundColourId).darker (0.7f),
                            k.colour (juce::Slider::thumbColourId), k.active);

    if (k.active)
    {
        pointer (g, k, 0.115f * d, 0.57f * r, 0.53f * r, 2.0f, juce::Colour (0xffeaeae1), juce::Colour (0xff2d2d1f));
        if (k.hovered && name != "Type")
            frame (g, knobPaths.getFramePath(), { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, 1.1f, text.withAlpha (0.6f));
    }

    if (name != "Type")
    {
        const float e = 0.9f * disc.getBottom();
        // The caption starts just past the midpoint between e and the bottom edge: a body ending
        // at 80 in a height of 100 gives e = 72, then 72 + 14 + 1 = 87.
        const juce::Rectangle<int> caption (0, (int) (e + (float) (int) ((h - e) / 2.0f)) + 1, k.w, captionHeight);
        g.setColour (text.withAlpha (k.active ? 1.0f : 0.35f));
        g.setFont (QmStyleFont::points ("SemiBold", 0.99f * (float) captionHeight));
        g.drawFittedText (captionFor (name), caption, juce::Justification::centred, 1, 0.5f);
    }

    if (k.listed)
    {
        // The marks sit in a band from 73 to 90 percent of the height, inset by 5 percent of the
        // width at both sides. Their font size follows the band's height, with a smaller factor
        // for the longer "Offset" numbers.
        const int m = (int) (0.05f * w);
        const int top = (int) (0.73f * h);
        const juce::Rectangle<int> marks (m, top, juce::jmax (0, k.w - 2 * m), juce::jmax (0, (int) (0.9f * h) - top));
        const auto mh = (float) marks.getHeight();
        g.setColour (text.withAlpha (0.8f));

        if (name == "Pan")
            endWords (g, marks, "L", "R", QmStyleFont::points ("Bold", 0.75f * mh));
        else if (name == "Offset")
            endWords (g, marks, "0.7", "1.3", QmStyleFont::points ("Bold", 0.55f * mh));
        else
            endWords (g, marks, "-", "+", QmStyleFont::points ("Bold", 0.99f * mh));
    }
}
