/*
 * Paints a button as a rounded tile on a ground coloured by a property. The toggle state alone
 * picks the tile's colour, so the background does not react to hover or press.
 */
#include "gui/styles/QmCLAF_SeqModeButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmModeButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_SeqModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));

    const auto bounds = button.getLocalBounds().toFloat();
    const auto h = bounds.getHeight();

    // The corner stays 8 pixels at every size, so low buttons read as pills.
    g.setColour (button.getToggleState() ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button));
    // Both insets follow the height: a button 40 high loses 5.2 on each side and 6 at top and
    // bottom, so the tile is 28 high.
    g.fillRoundedRectangle (bounds.reduced (0.13f * h, 0.15f * h), 8.0f);
}

void QmCLAF_SeqModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmModeButtonFaces::modeCaption (g, button, 0.6f);
}
