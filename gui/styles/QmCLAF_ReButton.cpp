/*
 * Passes both paint passes on to the shared direction-button faces. Both must hand over the same
 * toggle state, or caption and ground would show different states.
 */
#include "gui/styles/QmCLAF_ReButton.h"

#include "gui/styles/QmModeButtonFaces.h"

void QmCLAF_ReButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool)
{
    QmModeButtonFaces::directionBackground (g, button, button.getToggleState(), shouldDrawButtonAsHighlighted);
}

void QmCLAF_ReButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmModeButtonFaces::directionText (g, button, button.getToggleState());
}
