/*
 * Paints the flat face, the metronome and the highlight frame in that order in the background
 * pass, and sends the text pass to the no-text routine.
 */
#include "gui/styles/QmCLAF_SyncButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_SyncButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto area = QmButtonFaces::insetArea (bounds, 0.08f);

    QmButtonFaces::flatBackground (g, button);
    QmVorlun4Icons::svgMetronome.draw (g, area.reduced (0.01f * area.getHeight()), QmButtonFaces::toggleTextColour (button));

    // The frame follows the full bounds, not the icon's inset area, and comes last so the face
    // cannot cover it.
    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, bounds);
}

void QmCLAF_SyncButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
