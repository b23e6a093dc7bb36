/*
 * Paints a rotary slider as a text box: background, a faint veil while hovered or dragged, then
 * the value as text. The position and angles passed in are ignored, so the text depends on the
 * slider's value alone.
 */
#include "dormant/gui/styles/QmCLAF_DelayMixSlider.h"

#include "dormant/gui/styles/QmDormantNumberText.h"
#include "gui/styles/QmStyleFont.h"

juce::String QmCLAF_DelayMixSlider::valueText (double v)
{
    // The sign is dropped before formatting, so a negative percentage shows only its size.
    return QmDormantNumberText::threeDigits (std::abs (QmDormantNumberText::wholePercent (v))) + " %";
}

void QmCLAF_DelayMixSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                              juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (text.brighter (0.5f).withAlpha (0.15f));
        g.fillRect (bounds);
    }

    g.setColour (text.darker (0.35f));
    g.setFont (QmStyleFont::points ("SemiBold", 0.75f * (float) bounds.getHeight()));
    // Long text is squeezed to no less than 0.3 of its width.
    g.drawFittedText (valueText (slider.getValue()), bounds, juce::Justification::topLeft, 1, 0.3f);
}
