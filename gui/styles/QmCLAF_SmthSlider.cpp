/*
 * Paints a rotary slider as a box with two lines of text instead of a dial. The position and angle
 * arguments play no part, as the number comes from the slider's value.
 */
#include "gui/styles/QmCLAF_SmthSlider.h"

#include "gui/base/QmReadableColour.h"
#include "gui/logic/QmNumberBoxTexts.h"
#include "gui/styles/QmStyleFont.h"

QmCLAF_SmthSlider::QmCLAF_SmthSlider() = default;

void QmCLAF_SmthSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    // Cut to whole pixels: a box 40 high gives 22 to the value and leaves 18 for the caption.
    const int c = juce::jmin (b.getHeight(), (int) (0.57f * (float) b.getHeight()));
    auto top = b;
    const auto bottom = top.removeFromBottom (c);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto ground = slider.findColour (juce::Slider::backgroundColourId);
    // A ground that is not opaque lets other colours through, so there is no single colour to
    // check against and the text colour stays as it is.
    const auto readable = [ground] (juce::Colour colour) { return ground.isOpaque() ? QmReadableColour::readableOn (colour, ground) : colour; };

    g.setColour (ground);
    g.fillAll();

    // The hover tint goes on before the texts, so it does not veil them.
    if (slider.isMouseOverOrDragging (false))
    {
        g.setColour (text.brighter (0.5f).withAlpha (0.15f));
        g.fillRect (b);
    }

    g.setColour (readable (text.darker (0.35f)));
    g.setFont (QmStyleFont::points ("SemiBold", 0.75f * (float) top.getHeight()));
    g.drawFittedText ("Smooth :", top, juce::Justification::topLeft, 1, 0.3f);

    g.setColour (readable (text.brighter (0.2f)));
    g.setFont (QmStyleFont::points ("SemiBold", 0.8f * (float) c));
    g.drawFittedText (QmNumberBoxTexts::smoothing (slider.getValue()), bottom, juce::Justification::bottomRight, 1, 0.3f);
}
