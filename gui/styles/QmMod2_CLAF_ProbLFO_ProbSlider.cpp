/*
 * Paints a vertical bar that grows upwards from the bottom of the slider area to the value, over a
 * background with two marker lines and inside a frame.
 */
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"

QmMod2_CLAF_ProbLFO_ProbSlider::QmMod2_CLAF_ProbLFO_ProbSlider() = default;

void QmMod2_CLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                       float sliderPos, float minSliderPos, float,
                                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto lines = slider.findColour (juce::Slider::textBoxOutlineColourId);
    // One pixel is left free at either side; a slider under 2 pixels wide gets width 0, not a
    // negative one.
    const juce::Rectangle<float> inner (1.0f, 0.0f, (float) juce::jmax (b.getWidth() - 2, 0), (float) b.getHeight());

    g.fillAll (background);
    g.setColour (background);
    g.fillRoundedRectangle (inner, 4.0f);

    // The bottom of the travel and its top.
    g.setColour (lines);
    g.fillRect (inner.withY (minSliderPos).withHeight (1.0f));
    g.fillRect (inner.withY ((float) y).withHeight (1.0f));

    const float span = (float) width - 1.0f;
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // The bar is centred: for x 0 and width 41 the span is 40, so it runs from 4.7 to 36.3,
    // leaving 4.7 on both sides. Its height is the distance from sliderPos down to the bottom
    // edge.
    g.fillRect (juce::Rectangle<float> ((float) x + 0.5f + 0.105f * span, sliderPos, juce::jmax (span - 0.21f * span, 0.0f),
                                        juce::jmax ((float) (y + height) - sliderPos, 0.0f)));

    // Drawn last so that the bar cannot cover the frame.
    g.setColour (lines);
    g.drawRect (b, 1);
}
