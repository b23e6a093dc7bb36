/*
 * Draws a text button as a power icon in two passes: a background that reacts to highlighting,
 * then the icon over the button's full bounds.
 */
#include "gui/styles/QmMod2_CLAF_PowerButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/icons/QmMod2Icons.h"

void QmMod2_CLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    QmMod2Drawing::drawFramedWhenHighlighted (g, button, highlighted);
}

void QmMod2_CLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The toggle state picks the colour id, so a press alone does not switch it.
    const auto colour = QmMod2Drawing::colour (button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                                               : juce::TextButton::textColourOffId);
    QmMod2Icons::onoffSvgData.draw (g, button.getLocalBounds().toFloat(), colour);
}
