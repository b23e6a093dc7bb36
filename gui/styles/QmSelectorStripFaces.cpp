/*
 * Paints one strip cell from the button's current state: cellBackground lays ground, outline, fill
 * and highlight in that order, and cellCaption puts the text over the result.
 */
#include "gui/styles/QmSelectorStripFaces.h"

#include "gui/styles/QmButtonFaces.h"

namespace QmSelectorStripFaces
{
void cellBackground (juce::Graphics& g, const juce::Button& button, juce::Colour selectedFill, juce::Colour idleFill,
                     bool highlighted)
{
    g.fillAll (QmButtonFaces::offColour (button));

    const auto cell = QmButtonFaces::edgeAwareOutline (button, 4.0f);

    if (cell.isEmpty())
        return;

    const auto on = QmButtonFaces::onColour (button);
    g.setColour (on.withAlpha (0.5f));
    g.strokePath (cell, juce::PathStrokeType (1.0f));

    // Filled after the faint trace, so an opaque fill hides the trace's inner half and leaves only
    // the part outside the path. The highlight is stroked later and keeps its full width.
    g.setColour (button.isDown() || button.getToggleState() ? selectedFill : idleFill);
    g.fillPath (cell);

    if (highlighted)
    {
        g.setColour (on);
        g.strokePath (cell, juce::PathStrokeType (1.8f));
    }
}

void cellCaption (juce::Graphics& g, const juce::Button& button)
{
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState(), 0.3f));
    QmButtonFaces::fittedText (g, button.getButtonText(), QmButtonFaces::font ("SemiBold", 0.8f * (float) button.getHeight()),
                               button.getLocalBounds(), 0.3f);
}
} // namespace QmSelectorStripFaces
