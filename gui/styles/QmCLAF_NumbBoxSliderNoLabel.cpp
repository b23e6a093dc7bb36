#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"

#include "gui/styles/QmStyleProps.h"

QmCLAF_NumbBoxSliderNoLabel::QmCLAF_NumbBoxSliderNoLabel() = default;

void QmCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                    juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const bool over = slider.isMouseOverOrDragging (false);
    const juce::Rectangle<float> inner ((float) b.getX() + 1.0f, (float) b.getY() + 1.0f,
                                        (float) juce::jmax (b.getWidth() - 2, 0), (float) juce::jmax (b.getHeight() - 2, 0));
    const int t = juce::jmin (1, b.getHeight());
    const auto textArea = b.withTrimmedTop (t).toFloat();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);

    if (! slider.isEnabled())
    {
        g.setColour (QmStyleProps (slider).colour ("unenableboxcolor", background.darker (0.2f)));
        g.fillRect (inner);
        return;
    }

    drawText (g, slider.getTextFromValue (slider.getValue()), "SemiBold", textArea, 0.7f * 1.08f,
              slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);

    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    juce::Path frame;
    frame.addRectangle (inner);
    g.setColour (over ? outline.brighter (0.8f) : outline);
    g.strokePath (frame, juce::PathStrokeType (over ? 3.0f : 1.3f));
}
