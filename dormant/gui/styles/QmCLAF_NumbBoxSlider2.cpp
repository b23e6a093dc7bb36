/*
 * Draws a slider as a bare number across its whole bounds, with a one pixel border under the
 * pointer or during a drag. The painting code takes its text from valueText, so the number format
 * can be changed there without touching the layout.
 */
#include "dormant/gui/styles/QmCLAF_NumbBoxSlider2.h"

#include "dormant/gui/styles/QmDormantNumberText.h"
#include "gui/styles/QmStyleFont.h"

// The value goes through wholePercent first, because threeDigits works on that whole number and
// not on the raw slider value.
juce::String QmCLAF_NumbBoxSlider2::valueText (double v)
{
    return QmDormantNumberText::threeDigits (QmDormantNumberText::wholePercent (v));
}

void QmCLAF_NumbBoxSlider2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                              juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (QmStyleFont::points ("SemiBold", 0.7f * (float) bounds.getHeight()));
    g.drawFittedText (valueText (slider.getValue()), bounds, juce::Justification::centred, 1, 0.3f);

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (bounds, 1);
    }
}
