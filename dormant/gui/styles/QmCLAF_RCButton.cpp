/*
 * Paints a framed flat ground and then a die over it; the text pass ignores the button's own text.
 */
#include "dormant/gui/styles/QmCLAF_RCButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_RCButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, highlighted);
}

void QmCLAF_RCButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The inset follows the width on all four sides: 3 pixels each for a 30 pixel wide button.
    const auto b = button.getLocalBounds().toFloat();
    QmVorlun4Icons::diceSvgData.draw (g, b.reduced (0.1f * b.getWidth()), QmButtonFaces::pressTextColour (button));
}
