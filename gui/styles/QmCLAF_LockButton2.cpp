/*
 * Draws a padlock toggle in two passes: the shared flat face with its highlight first, then the
 * padlock. The toggle state picks the icon, while shared helpers supply its area and colour, so
 * changing those helpers changes this button too.
 */
#include "gui/styles/QmCLAF_LockButton2.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_LockButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, shouldDrawButtonAsHighlighted);
}

void QmCLAF_LockButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto& icon = button.getToggleState() ? QmVorlun4Icons::lockCloseSvg : QmVorlun4Icons::lockOpenSvg;
    icon.draw (g, QmButtonFaces::reducedIconArea (button), QmButtonFaces::toggleTextColour (button));
}
