/*
 * Draws a button as a flat background with one of two icons on it, picked by the toggle state at
 * each paint. The button's own text is not used.
 */
#include "gui/styles/QmCLAF_ShowHideArrowButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_ShowHideArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    QmButtonFaces::flatBackground (g, button);
}

void QmCLAF_ShowHideArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto& triangle = button.getToggleState() ? QmVorlun4Icons::panelShowSvgData : QmVorlun4Icons::panelHideSvgData;
    triangle.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), QmButtonFaces::overTextColour (button));
}
