/*
 * Draws a vertical bar from the slider position down to the bottom, over a faint column of full
 * height. All parts share the track colour in darker or brighter shades, and a disabled slider
 * mostly lowers their alpha.
 */
#include "gui/styles/QmCLAF_MSlider.h"

QmCLAF_MSlider::QmCLAF_MSlider() = default;

void QmCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto c = slider.findColour (juce::Slider::trackColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const float margin = 0.03f * (float) width;
    // With y = 0, a width of 50, a height of 100 and a position of 30, the bar is 47 wide and 70
    // high at (1.5, 30). A position below the bottom gives zero height.
    const juce::Rectangle<float> bar ((float) x + margin, sliderPos, juce::jmax ((float) width - 2.0f * margin, 0.0f),
                                      juce::jmax ((float) (y + height) - sliderPos, 0.0f));

    g.setColour (c.darker (0.5f).withAlpha (0.1f));
    // The column reuses the bar's sides and bottom and moves just the top up to y.
    g.fillRect (bar.withTop ((float) y).withBottom (juce::jmax ((float) y, bar.getBottom())));

    g.setGradientFill (juce::ColourGradient (c.withAlpha (enabled ? 0.5f : 0.1f), bar.getCentreX(), bar.getY(),
                                             c.darker (0.7f).withAlpha (enabled ? 0.2f : 0.035f), bar.getCentreX(),
                                             bar.getBottom(), false));
    g.fillRect (bar);

    const auto edge = c.brighter (0.7f).withAlpha (enabled ? 1.0f : 0.2f);
    juce::Path line;
    line.addLineSegment ({ bar.getX(), sliderPos, bar.getRight(), sliderPos }, 2.0f);
    g.setColour (edge);
    g.fillPath (line);

    // The frame takes the edge colour that is still set from the line above.
    if (enabled && slider.isMouseOver())
        g.drawRect (slider.getLocalBounds(), 1);
}
