/*
 * Both paint steps pass only the graphics context and the button to QmButtonFaces, leaving the
 * state flags unused.
 */
#include "gui/styles/QmCLAF_UpDownButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_UpDownButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    QmButtonFaces::flatBackground (g, button);
}

void QmCLAF_UpDownButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::moveArrowsText (g, button);
}
