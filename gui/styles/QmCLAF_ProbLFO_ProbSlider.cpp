/*
 * Paints a vertical bar over a faint column. The column spans the whole component, while the bar
 * uses the area and pixel position JUCE passes in, so it follows the slider's own mapping from
 * value to position.
 */
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"

QmCLAF_ProbLFO_ProbSlider::QmCLAF_ProbLFO_ProbSlider() = default;

void QmCLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                  float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (thumb.withAlpha (0.15f));
    g.fillRect (juce::Rectangle<float> (0.5f, 0.0f, juce::jmax ((float) b.getWidth() - 1.0f, 0.0f), (float) b.getHeight()));

    juce::Path bar;
    // sliderPos is the bar's top edge and y grows downwards: with y 0, height 100 and sliderPos 30
    // the bar is 70 high. A position below the area gives height 0.
    bar.addRoundedRectangle ((float) x + 0.5f, sliderPos, juce::jmax ((float) width - 1.0f, 0.0f),
                             juce::jmax ((float) (y + height) - sliderPos, 0.0f), 8.0f, 8.0f, true, true, false, false);
    g.setColour (thumb);
    g.fillPath (bar);
}
