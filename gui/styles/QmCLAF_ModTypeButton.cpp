/*
 * Paints one cell of a selector strip, leaving outline and caption to QmSelectorStripFaces and
 * choosing only the fills.
 */
#include "gui/styles/QmCLAF_ModTypeButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmSelectorStripFaces.h"

void QmCLAF_ModTypeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    // The transparent second colour leaves an unselected cell unfilled, so the panel behind it
    // shows through.
    QmSelectorStripFaces::cellBackground (g, button, QmButtonFaces::onColour (button).brighter (0.1f).withAlpha (0.8f),
                                          juce::Colours::transparentBlack, shouldDrawButtonAsHighlighted);
}

void QmCLAF_ModTypeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmSelectorStripFaces::cellCaption (g, button);
}
