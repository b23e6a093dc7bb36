/*
 * Paints a slider drawn through the rotary callback as a flat bar. The fraction is the value
 * itself, not the proportional position JUCE passes in, so it fits a range of 0 to 1.
 */
#include "gui/styles/QmCLAF_ProbSlider.h"

#include <cmath>

QmCLAF_ProbSlider::QmCLAF_ProbSlider() = default;

void QmCLAF_ProbSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const bool over = slider.isMouseOverOrDragging (false);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (over ? background.brighter (0.05f) : background);

    if (! slider.isEnabled())
        return;

    const auto track = slider.findColour (juce::Slider::trackColourId);
    const auto value = (float) slider.getValue();
    // NaN or infinity would give the rectangle an unusable width, so either draws as an empty bar.
    const auto f = std::isfinite (value) ? value : 0.0f;
    const auto inner = (float) juce::jmax (b.getWidth() - 2, 0);

    g.setColour (over ? track.brighter (0.2f) : track);
    // A value of 0.5 in a slider 42 wide fills 20 of the 40 inner pixels; a negative value fills
    // none.
    g.fillRect (juce::Rectangle<float> ((float) b.getX() + 1.0f, (float) b.getY() + 1.0f, juce::jmax (f * inner, 0.0f),
                                        (float) juce::jmax (b.getHeight() - 2, 0)));
}
