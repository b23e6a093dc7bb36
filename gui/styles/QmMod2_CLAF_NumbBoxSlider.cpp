/*
 * Paints a rotary slider as a flat number box, ignoring the rotary geometry: the background, one
 * centred line of text made from the slider's name, value and suffix, then a translucent hover
 * layer.
 */
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"

#include "gui/logic/QmNumberBoxTexts.h"
#include "gui/styles/QmStyleFont.h"

QmMod2_CLAF_NumbBoxSlider::QmMod2_CLAF_NumbBoxSlider() = default;

void QmMod2_CLAF_NumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                  juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const auto name = slider.getName();
    const auto h = (float) b.getHeight();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // Sizes follow the box height: at 20 high, "Smth" gets 12 points and other names a height of
    // 16.
    g.setFont (name == "Smth" ? QmStyleFont::points ("SemiBold", 0.6f * h) : QmStyleFont::height ("SemiBold", 0.8f * h));
    g.drawFittedText (QmNumberBoxTexts::modulationBox (name, slider.getValue(), slider.getTextValueSuffix()), b,
                      juce::Justification::centred, 1, 0.3f);

    // Painted last, so it tints the text too; it stays during a drag that has left the box.
    if (slider.isMouseOverOrDragging (false))
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.5f).withAlpha (0.3f));
        g.fillRect (b);
    }
}
