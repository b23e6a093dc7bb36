/*
 * Draws a button as a flat tile with a single chevron, where the button's text is not shown but
 * picks the chevron's direction.
 */
#include "gui/styles/QmCLAF_ArrowButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, shouldDrawButtonAsHighlighted);
}

void QmCLAF_ArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    // Exactly "<" gives the left chevron; any other text, an empty one included, gives the right.
    const auto& chevron = button.getButtonText() == "<" ? QmVorlun4Icons::svgLeftArrow : QmVorlun4Icons::svgRightArrow;
    chevron.draw (g, bounds.reduced (0.12f * bounds.getHeight()), QmButtonFaces::pressTextColour (button));
}
