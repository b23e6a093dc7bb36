#include "gui/styles/QmCLAF_FlatButton.h"

#include "gui/styles/QmStyleHabits.h"

void QmCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = button.getToggleState() || shouldDrawButtonAsDown;
    auto fill = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (QmStyleHabits::showsHover (button, shouldDrawButtonAsHighlighted) && ! on)
        fill = fill.brighter (0.15f);

    g.setColour (fill);
    g.fillRect (button.getLocalBounds());
}

void QmCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const bool on = button.getToggleState() || shouldDrawButtonAsDown;
    auto colour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    drawText (g, button.getButtonText(), "Medium", button.getLocalBounds().toFloat().reduced (2.0f), 0.45f, colour,
              juce::Justification::centred);
}
