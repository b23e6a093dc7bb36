/*
 * Replaces the inherited background painting with an empty body and sends the text to the no-text
 * routine.
 */
#include "gui/styles/QmCLAF_TranspButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_TranspButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void QmCLAF_TranspButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
