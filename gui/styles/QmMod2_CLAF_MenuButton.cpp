/*
 * Draws a text button as a menu icon in two passes: a background that reacts to highlighting, then
 * the icon over it, coloured by whether the button is held down.
 */
#include "gui/styles/QmMod2_CLAF_MenuButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/icons/QmMod2Icons.h"

void QmMod2_CLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    QmMod2Drawing::drawFramedWhenHighlighted (g, button, highlighted);
}

void QmMod2_CLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colour = QmMod2Drawing::colour (button, button.isDown() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // A 50 by 20 button gets a 40 by 16 picture at (5, 2).
    QmMod2Icons::menuSvgData.draw (g, { 0.1f * w, 0.1f * h, juce::jmax (0.0f, 0.8f * w), juce::jmax (0.0f, 0.8f * h) }, colour, false);
}
