/*
 * Draws a slider as a named number box: the name in the upper row, then the optional bar, the
 * value text and the outline below it. The slider's name drives the result, since valueText picks
 * the number format from it and showsBar decides whether the bar appears. Both compare exact
 * names, so renaming a slider changes what it shows.
 */
#include "dormant/gui/styles/QmCLAF_NumbBoxSlider.h"

#include "dormant/gui/styles/QmDormantNumberText.h"
#include "gui/styles/QmStyleFont.h"

#include <cmath>

juce::String QmCLAF_NumbBoxSlider::valueText (const juce::String& name, double v)
{
    using QmDormantNumberText::wholePercent;
    if (name == "Input" || name == "Output")
    {
        const int n = wholePercent (v);
        // The plus sign is added for values above zero; a negative number brings its own minus
        // sign.
        return (v > 0.0 ? "+" : "") + juce::String (n);
    }
    // Maps 0 to 1 onto 5 to 100 ms, rounding down: 0.5 gives 52.5 and shows "52ms". The limit of
    // 1.0e6 keeps the product within int range before the cast, and a value that is not finite
    // shows "5ms".
    if (name == "Grain Len")
        return juce::String (std::isfinite (v) ? (int) std::floor (juce::jlimit (0.0, 1.0e6, v) * 95.0 + 5.0) : 5) + "ms";
    if (name == "Diffuse")
        return juce::String (wholePercent (v));
    return juce::String (wholePercent (v)) + "%";
}

bool QmCLAF_NumbBoxSlider::showsBar (const juce::String& name)
{
    return name == "Grain Len" || name == "Diffuse" || name == "Pitch Rnd";
}

void QmCLAF_NumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                             juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    // The name row takes 41 percent of the height, rounded down: with h = 50 it is 20 high,
    // leaving 30 for the value, whose box starts at 21 and is 28 high.
    const int f = (int) (0.41f * (float) h);
    const int e = h - f;
    const juce::Rectangle<int> valueBox (1, f + 1, juce::jmax (0, w - 2), juce::jmax (0, e - 2));
    const int gap = juce::jmin (e, 1);
    const juce::Rectangle<int> valueArea (0, f + gap, w, juce::jmax (0, e - gap));
    const auto name = slider.getName();
    const auto v = slider.getValue();
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (text.darker (0.35f));
    g.setFont (QmStyleFont::points ("SemiBold", 0.83f * (float) f));
    g.drawFittedText (name, { 0, 0, w, f }, juce::Justification::centred, 1, 0.3f);

    // The value counts as a share of the box width, so 0.5 fills half, and the limit keeps the bar
    // inside the box for values outside 0 to 1. The bar comes before the text so that the number
    // stays on top.
    if (showsBar (name) && std::isfinite (v))
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha (0.25f));
        g.fillRect (juce::Rectangle<float> ((float) valueBox.getX(), (float) valueBox.getY(),
                                            juce::jlimit (0.0f, (float) valueBox.getWidth(), (float) v * (float) valueBox.getWidth()),
                                            (float) valueBox.getHeight()));
    }

    g.setColour (text);
    g.setFont (QmStyleFont::points ("SemiBold", 0.65f * (float) valueArea.getHeight()));
    g.drawFittedText (valueText (name, v), valueArea, juce::Justification::centred, 1, 0.3f);

    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    const bool over = slider.isMouseOverOrDragging();
    g.setColour (over ? outline.brighter (0.8f) : outline);
    // The line thickens from 1.3 to 3 pixels under the pointer or during a drag, along with the
    // brighter colour.
    g.drawRect (valueBox.toFloat(), over ? 3.0f : 1.3f);
}
