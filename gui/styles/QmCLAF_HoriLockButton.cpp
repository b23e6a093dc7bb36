/*
 * Draws the whole button in the background pass, padlock included, and leaves the text pass to
 * noText. The toggle state picks the icon, its colour and whether a plate lies beneath it.
 */
#include "gui/styles/QmCLAF_HoriLockButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_HoriLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto area = QmButtonFaces::insetArea (bounds, 0.08f);
    // The margin is a tenth of the area's height on all sides; rounding puts the icon's edges on
    // whole pixels.
    const auto iconArea = area.reduced (0.1f * area.getHeight()).toNearestInt().toFloat();

    if (button.getToggleState())
    {
        // A button 30 by 20 gets a plate of 28 by 16.
        const juce::Rectangle<float> plate (bounds.getX() + 1.0f, bounds.getY() + 2.0f,
                                            juce::jmax (0.0f, bounds.getWidth() - 2.0f),
                                            juce::jmax (0.0f, bounds.getHeight() - 4.0f));
        g.setColour (button.findColour (juce::TextButton::textColourOnId));
        g.fillRoundedRectangle (plate, 2.0f);
        QmVorlun4Icons::lockCloseSvg.draw (g, iconArea, juce::Colours::black);
    }
    else
    {
        QmVorlun4Icons::lockOpenSvg.draw (g, iconArea, button.findColour (juce::TextButton::textColourOffId));
    }

    // Drawn last, so that the plate can't cover the frame.
    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, bounds);
}

void QmCLAF_HoriLockButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
