/*
 * Paints a flat face in the on or off colour and a caption adjusted to read on it. The text pass
 * chooses the face colour again by the same rule as the background pass, so a change to one needs
 * the same change in the other.
 */
#include "gui/styles/QmCLAF_RootShiftButton.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_RootShiftButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    const auto on = QmButtonFaces::onColour (button);

    g.fillAll (button.getToggleState() ? on : QmButtonFaces::offColour (button));

    if (shouldDrawButtonAsHighlighted)
    {
        // The frame takes the on colour, so it marks out a button that is off.
        g.setColour (on);
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QmCLAF_RootShiftButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    const auto& text = button.getButtonText();

    if (text.isEmpty() || bounds.isEmpty())
        return;

    // Two lines, so the longer captions wrap instead of shrinking.
    const auto face = button.getToggleState() ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button);
    g.setColour (QmReadableColour::readableOn (QmButtonFaces::captionColour (button, button.getToggleState(), 0.3f), face));
    // Two lines at this size ask for 0.82 of the height: in a button 50 high, 20.5 each and 41
    // together.
    g.setFont (QmButtonFaces::font ("SemiBold", 0.41f * (float) bounds.getHeight()));
    g.drawFittedText (text, bounds, juce::Justification::centred, 2, 0.3f);
}
