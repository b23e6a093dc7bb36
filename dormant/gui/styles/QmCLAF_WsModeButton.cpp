/*
 * Paints a switch split into two stacked halves. The background pass computes the halves and
 * stores them in members, and the text pass places its digits by them, so the background must be
 * painted first for the same button, as juce::TextButton does.
 */
#include "dormant/gui/styles/QmCLAF_WsModeButton.h"

#include "gui/styles/QmStyleFont.h"

void QmCLAF_WsModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    // The upper part takes the odd pixel.
    upperPart = button.getLocalBounds();
    // Truncation gives the lower half the smaller share: 21 pixels split into 11 above and 10
    // below.
    lowerPart = upperPart.removeFromBottom ((int) (0.5f * (float) upperPart.getHeight()));

    const auto off = button.findColour (juce::TextButton::buttonColourId);
    auto accent = button.findColour (juce::TextButton::buttonOnColourId);
    if (! button.isEnabled())
        accent = accent.darker (0.5f);

    g.fillAll (off);
    g.setColour (accent);
    const bool toggled = button.getToggleState();
    g.fillRect (toggled ? lowerPart : upperPart);
    g.drawRect (toggled ? upperPart : lowerPart, 1);

    // Covers the outer pixel of the accent fill and frame with the off colour; the hover frame
    // must follow, or this line would cut into it.
    g.setColour (off);
    g.drawRect (button.getLocalBounds(), 1);
    if (highlighted)
    {
        g.setColour (accent.brighter (0.5f));
        g.drawRect (button.getLocalBounds(), 2);
    }
}

void QmCLAF_WsModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto off = button.findColour (juce::TextButton::buttonColourId);
    const auto dim = button.findColour (juce::TextButton::buttonOnColourId).darker (0.3f);
    const bool toggled = button.getToggleState();

    // One font, sized from the upper half, serves both digits so that they match even when the
    // halves differ by a pixel.
    g.setFont (QmStyleFont::points ("Bold", 0.62f * (float) upperPart.getHeight()));
    g.setColour (toggled ? dim : off);
    g.drawFittedText ("1", upperPart, juce::Justification::centred, 1, 0.3f);
    // The digit on the filled half takes the off colour to stand out from the accent; the other
    // one is dimmed.
    g.setColour (toggled ? off : dim);
    g.drawFittedText ("2", lowerPart, juce::Justification::centred, 1, 0.3f);
}
