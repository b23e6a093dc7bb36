#include "gui/styles/QmCLAF_ScaleKeyButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_ScaleKeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    constexpr float scaleKeyCorner = 1.0f;
    const QmStyleProps props (button);
    const auto key = button.getLocalBounds().toFloat().reduced (1.0f);
    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);

    g.fillAll (props.colour ("bgcolor", juce::Colours::black));

    // A disabled key shows a dark outline and no caption.
    if (! button.isEnabled())
    {
        g.setColour (juce::Colour (0xff303030));
        g.drawRoundedRectangle (key, scaleKeyCorner, 1.0f);
        return;
    }

    g.setColour (off.withAlpha (0.8f));
    g.fillRoundedRectangle (key, scaleKeyCorner);
    g.setColour (shouldDrawButtonAsHighlighted ? on : off);
    g.drawRoundedRectangle (key, scaleKeyCorner, 1.0f);

    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillRoundedRectangle (key, scaleKeyCorner);
    }

    // The caption sits in a square at the bottom of a tall key (the whole of a wide one). Its
    // height is a fraction of that square's side, which on a tall key is the key's width and
    // keeps a wide key's caption inside the key.
    const auto side = juce::jmin (key.getWidth(), key.getHeight());
    const auto area = juce::Rectangle<float> (key.getX(), key.getBottom() - side, key.getWidth(), side).toNearestInt();
    const auto height = props.number ("fontsize", 0.68f) * side;

    if (! (height > 0.0f))
        return;

    g.setColour (QmButtonFaces::toggleTextColour (button));
    QmButtonFaces::fittedText (g, props.text ("dispnote", "-"), QmButtonFaces::font ("Medium", height), area, 0.5f);
}

void QmCLAF_ScaleKeyButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
