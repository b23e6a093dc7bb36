/*
 * Paints a button that is only an icon, with a plate behind it while highlighted.
 */
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_ModPanelPopupButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    // Nothing is painted when idle, so whatever lies behind the button shows round the icon.
    if (! shouldDrawButtonAsHighlighted)
        return;

    g.setColour (QmButtonFaces::onColour (button).withAlpha (0.4f));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 4.0f);
}

// The icon replaces the button's text and keeps one pixel clear of the edges.
void QmCLAF_ModPanelPopupButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmVorlun4Icons::svgPopup.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), QmButtonFaces::pressTextColour (button));
}
