/*
 * Paints a button in two passes through the shared plate helper, first the ground and then the
 * icon or caption over it, with no state of its own.
 */
#include "gui/styles/QmCLAF_DirButton.h"

#include "gui/styles/QmModeButtonFaces.h"

void QmCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    QmModeButtonFaces::plateBackground (g, button, true, 1.0f, shouldDrawButtonAsHighlighted);
}

void QmCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmModeButtonFaces::plateText (g, button, true);
}
