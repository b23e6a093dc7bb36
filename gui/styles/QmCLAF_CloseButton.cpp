/*
 * Draws a flat ground and then the close icon over it; the button's caption is not used.
 */
#include "gui/styles/QmCLAF_CloseButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_CloseButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    QmButtonFaces::flatBackground (g, button);
}

void QmCLAF_CloseButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto colour = QmButtonFaces::pressTextColour (button);

    // The darkening comes on top of the press colour, so a held button under the pointer is
    // darkened too.
    if (button.isMouseOver (false))
        colour = colour.darker (0.2f);

    QmVorlun4Icons::svgClose.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), colour);
}
