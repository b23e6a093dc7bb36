#include "gui/styles/QmCLAF_MulDivButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_MulDivButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    if (! shouldDrawButtonAsHighlighted)
        return;

    g.setColour (QmButtonFaces::onColour (button));
    g.drawRect (button.getLocalBounds(), 1);
}

void QmCLAF_MulDivButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    const auto half = juce::jmax (0, bounds.getWidth() / 2);
    const juce::Rectangle<int> divide (bounds.getX(), bounds.getY(), half, bounds.getHeight());
    const auto multiply = divide.translated (half, 0);

    const auto font = QmButtonFaces::font ("Bold", 0.85f * (float) bounds.getHeight());
    const auto textOn = button.findColour (juce::TextButton::textColourOnId);
    const auto textOff = button.findColour (juce::TextButton::textColourOffId);
    const auto isOn = button.getToggleState();

    g.setColour (isOn ? textOff : textOn);
    QmButtonFaces::fittedText (g, "DIV", font, divide, 0.5f);
    g.setColour (isOn ? textOn : textOff);
    QmButtonFaces::fittedText (g, "MUL", font, multiply, 0.5f);
}
