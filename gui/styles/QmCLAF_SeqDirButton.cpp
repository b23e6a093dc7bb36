/*
 * Leaves both paint steps of a button to QmModeButtonFaces and decides only when it counts as lit:
 * toggled on or held.
 */
#include "gui/styles/QmCLAF_SeqDirButton.h"

#include "gui/styles/QmModeButtonFaces.h"

void QmCLAF_SeqDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    QmModeButtonFaces::directionBackground (g, button, button.getToggleState() || shouldDrawButtonAsDown,
                                            shouldDrawButtonAsHighlighted);
}

void QmCLAF_SeqDirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Uses the same on-or-held rule as the background, so the caption matches the face under it.
    QmModeButtonFaces::directionText (g, button, button.getToggleState() || button.isDown());
}
