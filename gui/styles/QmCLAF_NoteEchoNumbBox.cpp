/*
 * Paints a number box in place of a rotary slider: the position and angles are ignored, and the
 * value appears as the slider's own text.
 */
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"

#include "gui/styles/QmStyleFont.h"

QmCLAF_NoteEchoNumbBox::QmCLAF_NoteEchoNumbBox() = default;

void QmCLAF_NoteEchoNumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                               juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const bool enabled = slider.isEnabled();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // A disabled box still shows its value, only fainter.
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (enabled ? 1.0f : 0.35f));
    g.setFont (QmStyleFont::points ("SemiBold", 0.7f * (float) b.getHeight()));
    g.drawFittedText (slider.getTextFromValue (slider.getValue()), b, juce::Justification::centred, 1, 0.3f);

    // The frame is drawn last, over the text, and lies inside the bounds so that it is not
    // clipped. A disabled box gets none.
    if (enabled && slider.isMouseOverOrDragging (false))
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (b, 1);
    }
}
