/*
 * Paints the ground, then dot and frame in a single colour that follows the toggle. The toggle
 * also decides whether the dot is filled or stroked; the frame is drawn either way.
 */
#include "gui/styles/QmCLAF_RecButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_RecButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto frame = button.getLocalBounds().toFloat().reduced (1.0f);
    // Without an inside there is no room for the dot or its frame.
    if (frame.isEmpty())
        return;

    // 0.18 of the height comes off at the top and the bottom: a frame 20 high gives a dot 12.8
    // across. The width plays no part, so the dot stays round in a wide button.
    const auto diameter = juce::jmax (0.0f, frame.getHeight() - 2.0f * 0.18f * frame.getHeight());

    juce::Path dot;
    dot.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (frame.getCentre()));

    g.setColour (QmButtonFaces::toggleTextColour (button));

    if (button.getToggleState())
        g.fillPath (dot);
    else
        g.strokePath (dot, juce::PathStrokeType (1.0f));

    g.drawRoundedRectangle (frame, 3.0f, 1.0f);

    // Follows the same path as the frame above, so the line grows from one pixel to two.
    if (shouldDrawButtonAsHighlighted)
        g.drawRoundedRectangle (frame, 3.0f, 2.0f);
}

void QmCLAF_RecButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
