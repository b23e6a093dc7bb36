/*
 * Paints a wave cell in two passes: the background fills and outlines the cell, then the text pass
 * strokes a picture in place of the caption. Both take the toggle state from the button, so fill
 * and picture colour change together.
 */
#include "gui/styles/QmCLAF_WaveformButton.h"

#include "gui/styles/QmButtonFaces.h"

namespace
{
float strokeWidthFor (const juce::Component& button)
{
    // Height 51 gives a stroke of 3; below about 17.7 the floor of 1 applies.
    return juce::jmax (1.0f, 0.06f * ((float) button.getHeight() - 1.0f));
}
} // namespace

void QmCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (QmButtonFaces::offColour (button));

    const auto cell = QmButtonFaces::edgeAwareOutline (button, 4.0f);

    if (cell.isEmpty())
        return;

    const auto on = QmButtonFaces::onColour (button);

    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillPath (cell);
    }

    // Drawn after the toggle fill, which would otherwise cover the inner half of the line.
    g.setColour (on.withAlpha (0.6f));
    g.strokePath (cell, juce::PathStrokeType (1.0f));

    if (shouldDrawButtonAsHighlighted && button.isEnabled())
    {
        g.setColour (on);
        g.strokePath (cell, juce::PathStrokeType (2.0f));
    }
}

void QmCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    // The inset is cut to whole pixels: height 24 gives 4 on each side.
    const auto area = bounds.reduced ((int) (0.2f * (float) bounds.getHeight())).toFloat();
    // indexOf gives -1 for an unlisted caption, which becomes picture 0.
    const auto index = juce::jmax (0, waveNames.indexOf (button.getButtonText()));

    // Fitting into nothing would leave the picture at its design size.
    if (area.isEmpty())
        return;

    auto picture = wavePictures->getWavePath (index);
    picture.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);

    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState(), 0.7f));
    g.strokePath (picture, juce::PathStrokeType (strokeWidthFor (button)));
}
