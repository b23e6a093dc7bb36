/*
 * Paints one cell of a selector strip through QmSelectorStripFaces, with both fills taken from the
 * button's on colour.
 */
#include "gui/styles/QmCLAF_ModUnitButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmSelectorStripFaces.h"

void QmCLAF_ModUnitButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    // withAlpha replaces the alpha instead of scaling it, so the fills stay at 0.9 and 0.1 even if
    // the on colour is itself translucent.
    const auto on = QmButtonFaces::onColour (button);
    QmSelectorStripFaces::cellBackground (g, button, on.brighter (0.1f).withAlpha (0.9f), on.darker (0.1f).withAlpha (0.1f),
                                          shouldDrawButtonAsHighlighted);
}

void QmCLAF_ModUnitButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmSelectorStripFaces::cellCaption (g, button);
}
