/*
 * Draws a flat ground with an optional frame, then the power icon on top. The toggle state picks
 * the icon's colour, while the highlight affects the frame.
 */
#include "gui/styles/QmCLAF_EuclidPowerButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_EuclidPowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, shouldDrawButtonAsHighlighted, juce::TextButton::textColourOnId);
}

void QmCLAF_EuclidPowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The one pixel inset holds the symbol off the button's edge.
    QmVorlun4Icons::onoffSvgData.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), QmButtonFaces::toggleTextColour (button));
}
