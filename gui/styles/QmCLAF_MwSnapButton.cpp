/*
 * Leaves both paint passes to the shared mode-button plate.
 */
#include "gui/styles/QmCLAF_MwSnapButton.h"

#include "gui/styles/QmModeButtonFaces.h"

void QmCLAF_MwSnapButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    QmModeButtonFaces::plateBackground (g, button, false, 1.5f, shouldDrawButtonAsHighlighted);
}

void QmCLAF_MwSnapButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The flag must match the one given in the background pass, so that plate and text are drawn
    // for the same variant.
    QmModeButtonFaces::plateText (g, button, false);
}
