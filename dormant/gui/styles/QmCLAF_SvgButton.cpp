/*
 * Paints a toggle in two passes: a rounded body coloured by the toggle state, then an icon or word
 * picked by the button's text. Hover and press are ignored here.
 */
#include "dormant/gui/styles/QmCLAF_SvgButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_SvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto c = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                              : juce::TextButton::buttonColourId);
    const auto b = button.getLocalBounds().toFloat();
    g.setColour (c);
    // The corners left outside the 4 pixel rounding keep the flat ground painted first.
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (c.darker (0.8f));
    g.drawRoundedRectangle (b, 4.0f, 1.0f);
}

void QmCLAF_SvgButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto b = button.getLocalBounds().toFloat();
    // The inset is taken from the width but applied to all four sides: 40 by 30 loses 6 on each
    // and leaves 28 by 18, which sets "Inv" at a font height of 16.2.
    const auto area = b.reduced (0.15f * b.getWidth());
    const auto colour = QmButtonFaces::toggleTextColour (button);

    if (text == "Sync") QmVorlun4Icons::svgMetronome.draw (g, area, colour);
    else if (text == "PingPong") QmVorlun4Icons::svgPingPong.draw (g, area, colour);
    else if (text == "Unlink") QmVorlun4Icons::svgUnlink.draw (g, area, colour);
    else if (text == "Inv")
    {
        g.setColour (colour);
        g.setFont (QmStyleFont::height ("Bold", 0.9f * area.getHeight()));
        g.drawFittedText (text, area.toNearestInt(), juce::Justification::centred, 1, 0.5f);
    }
}
