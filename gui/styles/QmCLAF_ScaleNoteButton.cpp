#include "gui/styles/QmCLAF_ScaleNoteButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    const auto cellArea = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto inScale = button.getToggleState() || button.isDown();

    // A key of a switched-off panel still shows the set and its names, faded as the first
    // scale panel's map is; a key disabled on its own (the root) keeps its face and no name.
    const auto* panel = button.getParentComponent();
    const bool panelOff = panel != nullptr && ! panel->isEnabled();
    const float alpha = panelOff ? 0.45f : 1.0f;
    const auto on = QmButtonFaces::onColour (button).withMultipliedAlpha (alpha);

    juce::Path cell;
    cell.addRoundedRectangle (cellArea, 4.0f);

    if (inScale)
    {
        g.setColour (on);
        g.fillPath (cell);
    }
    else
    {
        g.setColour (QmButtonFaces::offColour (button).withMultipliedAlpha (alpha));
        g.strokePath (cell, juce::PathStrokeType (1.0f));
    }

    if (button.isEnabled() || panelOff)
        drawText (g, button.getButtonText(), "Medium", cellArea.reduced (0.1f * cellArea.getHeight()), 0.55f,
                  button.findColour (inScale ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                      .withMultipliedAlpha (alpha),
                  juce::Justification::centred);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (on.brighter (0.5f));
        g.strokePath (cell, juce::PathStrokeType (1.5f));
    }
}

void QmCLAF_ScaleNoteButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
