/*
 * Fills the button with a colour chosen by its press and hover state, then fits the caption into a
 * slightly smaller area.
 */
#include "gui/styles/QmCLAF_FlatButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto fill = shouldDrawButtonAsDown ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button);
    g.fillAll (shouldDrawButtonAsHighlighted ? fill.darker (0.3f) : fill);
}

void QmCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    // The margin comes from the height and is cut to whole pixels: 24 high gives 2, leaving 20 for
    // a 14 point caption.
    const auto area = bounds.reduced ((int) (0.1f * (float) bounds.getHeight()));

    g.setColour (QmButtonFaces::pressTextColour (button));
    // The height of 1.0 is a filler that withPointHeight replaces.
    QmButtonFaces::fittedText (g, button.getButtonText(),
                               QmButtonFaces::font ("SemiBold", 1.0f).withPointHeight (0.7f * (float) area.getHeight()),
                               area, 0.3f);
}
