/*
 * Paints the button entirely in the background pass, in the order base fill, face, hover frame.
 * The toggle state decides between a filled face and a faint outline in the same colour.
 */
#include "gui/styles/QmCLAF_MacroButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    // The one-pixel margin keeps the filled face clear of the hover frame, which takes the
    // outermost pixels.
    const auto face = button.getLocalBounds().toFloat().reduced (1.0f);
    const auto on = QmButtonFaces::onColour (button);

    g.fillAll (QmButtonFaces::offColour (button));

    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillRoundedRectangle (face, 1.0f);
    }
    else
    {
        g.setColour (on.withAlpha (0.3f));
        g.drawRoundedRectangle (face, 1.0f, 1.0f);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOnId));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QmCLAF_MacroButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
