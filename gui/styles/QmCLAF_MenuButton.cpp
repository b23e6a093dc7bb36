/*
 * Draws a menu icon on a flat face in two passes that share the members frame and area.
 */
#include "gui/styles/QmCLAF_MenuButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    // Both are set anew for each button painted. JUCE's TextButton paints its background before
    // its text, and drawButtonText relies on that order for area.
    frame = button.getLocalBounds().toFloat();
    area = QmButtonFaces::insetArea (frame, 0.08f);

    QmButtonFaces::flatBackground (g, button);

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, frame);
}

void QmCLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmVorlun4Icons::menuSvgData.draw (g, area.reduced (0.06f * area.getHeight()), QmButtonFaces::pressTextColour (button));
}
