/*
 * Paints a rotary slider as a flat box of text. The position and angles passed in are ignored; the
 * text comes from the slider's own value.
 */
#include "dormant/gui/styles/QmMod2_CLAF_SmthSlider.h"

#include "dormant/gui/styles/QmDormantNumberText.h"
#include "gui/styles/QmStyleFont.h"

juce::String QmMod2_CLAF_SmthSlider::valueText (double v)
{
    // The sign is dropped after rounding down, so -0.255 becomes -26 and shows as "026%".
    return "Smooth  :   " + QmDormantNumberText::threeDigits (std::abs (QmDormantNumberText::wholePercent (v))) + "%";
}

void QmMod2_CLAF_SmthSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                               juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.fillAll (slider.isMouseOverOrDragging() ? background.brighter (0.2f) : background);

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // The size is cut to a whole number: a height of 30 gives 23.4, so 23 is used.
    g.setFont (QmStyleFont::points ("SemiBold", (float) (int) ((float) bounds.getHeight() * 0.78f)));
    g.drawFittedText (valueText (slider.getValue()), bounds, juce::Justification::centred, 1, 0.3f);
}
