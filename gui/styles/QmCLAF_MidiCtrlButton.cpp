/*
 * Paints a toggle in two passes, a framed flat face and then an icon, with nothing kept between
 * them.
 */
#include "gui/styles/QmCLAF_MidiCtrlButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_MidiCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, shouldDrawButtonAsHighlighted);
}

// The button's own text is not drawn; the key icon stands in its place.
void QmCLAF_MidiCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmVorlun4Icons::svgKey.draw (g, QmButtonFaces::reducedIconArea (button), QmButtonFaces::toggleTextColour (button));
}
