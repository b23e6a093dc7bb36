/*
 * Draws a step's switch as a tag fitted to the button, filled when toggled on and outlined when
 * off, with one more outline while highlighted.
 */
#include "gui/styles/QmMod2_CLAF_StepOnOffButton.h"

#include "gui/styles/QmMod2Drawing.h"

void QmMod2_CLAF_StepOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    const auto shape = tag.fittedTo (button.getWidth(), button.getHeight());

    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));

    if (button.getToggleState())
    {
        g.setColour (on.withAlpha (1.0f));
        g.fillPath (shape);
    }
    else
    {
        g.setColour (on.withAlpha (0.9f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }

    // Over the off outline the two layers add up: 0.9 plus 0.8 of the remaining 0.1 gives 0.98.
    if (highlighted)
    {
        g.setColour (on.withAlpha (0.8f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
}
