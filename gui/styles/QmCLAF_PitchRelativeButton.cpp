/*
 * Draws a toggle in two passes that must agree on the plate's colour. The background pass paints
 * the plate over the off colour, and the text pass works out the same mix again to find a caption
 * colour that reads on it. The alpha of 0.3 for the off state stands in both, so change them
 * together.
 */
#include "gui/styles/QmCLAF_PitchRelativeButton.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_PitchRelativeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    constexpr float pitchRelativeCorner = 2.0f;
    const auto bounds = button.getLocalBounds().toFloat();
    // The inset follows the height on all four sides: a button 20 high loses 0.6 of a pixel at
    // each edge.
    const auto plate = bounds.reduced (0.03f * bounds.getHeight());
    const auto on = QmButtonFaces::onColour (button);

    g.fillAll (QmButtonFaces::offColour (button));
    g.setColour (button.getToggleState() ? on : on.withAlpha (0.3f));
    g.fillRoundedRectangle (plate, pitchRelativeCorner);

    if (shouldDrawButtonAsHighlighted)
    {
        // The frame takes the on colour at full strength, so it stands out against the faint plate
        // of the off state.
        g.setColour (on);
        g.drawRoundedRectangle (plate, pitchRelativeCorner, 1.0f);
    }
}

void QmCLAF_PitchRelativeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The Euclid track panel names the button "Relative Mode"; the face reads "Relative".
    const auto bounds = button.getLocalBounds();
    // The cast drops the fraction: a width of 70 gives 3.5, so 3 pixels come off each side.
    const auto area = bounds.reduced ((int) (0.05f * (float) bounds.getWidth()), 0);

    // The plate: the on colour, faint while off, over the off colour.
    const auto on = QmButtonFaces::onColour (button);
    // Over an opaque off colour, the unlit plate mixes 0.3 of the on colour with 0.7 of the off
    // colour.
    const auto plate = QmButtonFaces::offColour (button).overlaidWith (button.getToggleState() ? on : on.withAlpha (0.3f));
    g.setColour (QmReadableColour::readableOn (QmButtonFaces::toggleTextColour (button), plate));
    QmButtonFaces::fittedText (g, "Relative", QmButtonFaces::font ("SemiBold", 0.72f * (float) area.getHeight()), area, 0.3f);
}
