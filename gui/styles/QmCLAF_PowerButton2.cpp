/*
 * Draws just the power icon, in a colour that follows the toggle, and puts the highlight frame
 * over it. No ground is filled, so what is already painted beneath the button stays visible around
 * the symbol.
 */
#include "gui/styles/QmCLAF_PowerButton2.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_PowerButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();

    QmVorlun4Icons::onoffSvgData.draw (g, QmButtonFaces::insetArea (bounds, 0.03f).reduced (1.0f),
                                       QmButtonFaces::toggleTextColour (button));

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, bounds);
}

void QmCLAF_PowerButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
