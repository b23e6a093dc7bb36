/*
 * Draws a flat knob in the top left square of the slider, with its name below. The geometry is
 * stored in the Knob before the path helpers use it, then track, arc, pointer, hover frame and
 * texts are laid over the background. A slider named "Type" is drawn without arc, frame and name.
 */
#include "dormant/gui/styles/QmCLAF_FlatKnob2.h"

#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmStyleFont.h"

using namespace QmDormantKnobParts;

void QmCLAF_FlatKnob2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                         juce::Slider& slider)
{
    Knob k (slider, pos, start, end, fxUnitShared->centreSnapNames);
    const auto name = slider.getName();
    const bool type = name == "Type";
    const float w = (float) k.w, h = (float) k.h;

    const int q = juce::jmin (k.w, k.h);
    const int bottom = (int) (0.97f * h);
    // The caption starts 8 % above the lower edge of the square and ends at 97 % of the height. A
    // slider of 110 by 150 gives a caption from 102 to 145, a knob 106 wide and its centre at (55,
    // 55).
    const int c = juce::jmin (q - (int) (0.08f * (float) q), bottom);
    const juce::Rectangle<int> caption (0, c, q, juce::jmax (0, bottom - c));
    const float side = (float) juce::jmax (0, q - 4);
    k.radius = side / 2.0f;
    k.cx = k.cy = 2.0f + k.radius;
    const float r = k.radius, d = k.diameter();
    const float s = juce::jmax (0.08f * w, 1.0f);
    const auto trackColour = k.colour (juce::Slider::trackColourId);

    g.fillAll (k.colour (juce::Slider::backgroundColourId));
    g.setColour (trackColour.withAlpha (0.2f));
    g.fillPath (ring (track (k, 0.95f * r, false), s));

    if (k.active && ! type)
    {
        g.setColour (trackColour.brighter (0.1f));
        // Listed sliders grow their arc from the centre, others from the start of the track.
        g.fillPath (ring (k.listed ? bipolarArc (k, 0.95f * r) : valueArc (k, 0.95f * r), s));
    }

    if (k.active)
    {
        pointer (g, k, 0.12f * d, 0.73f * r, 0.65f * r, 1.0f, trackColour, juce::Colours::transparentBlack);
        if (k.hovered && ! type)
            frame (g, knobPaths.getFramePath(), { 2.0f, 2.0f, side, side }, 1.1f, trackColour.withAlpha (0.8f));
    }

    const auto text = k.colour (juce::Slider::textBoxTextColourId);
    if (! type)
    {
        g.setColour (text.darker (0.3f));
        g.setFont (QmStyleFont::points ("SemiBold", 0.57f * (float) caption.getHeight()));
        g.drawFittedText (name, caption.translated (0, 1), juce::Justification::centred, 1, 0.5f);
    }

    if (! k.hovered && k.listed)
    {
        const int markTop = (int) (0.85f * side);
        // The marks overlap the foot of the knob: with side 106 the band starts at 90 and is 26
        // high.
        const juce::Rectangle<int> marks (0, markTop, k.w, juce::jmax (0, (int) side + (int) (0.1f * side) - markTop));
        g.setColour (text.withAlpha (0.55f));
        endWords (g, marks, "-", "+", QmStyleFont::points ("SemiBold", 1.1f * (float) marks.getHeight()));
    }
}
