/*
 * Draws a text button in two passes that share one rule: held down or toggled on counts as lit.
 * Lit fills the shape in the first pass and selects the on text colour in the second.
 */
#include "gui/styles/QmMod2_CLAF_PresetButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/styles/QmRoundedBox.h"

void QmMod2_CLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));

    const auto shape = QmRoundedBox::forConnectedEdges (button);

    if (down || button.getToggleState())
    {
        g.setColour (on);
        g.fillPath (shape);
    }
    else
    {
        g.setColour (on.withAlpha (0.7f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }

    if (highlighted)
    {
        g.setColour (on.withAlpha (0.3f));
        g.fillPath (shape);
    }
}

void QmMod2_CLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Must stay the same test as in drawButtonBackground, or the text colour would no longer match
    // the filled or outlined shape beneath it.
    const auto lit = button.isDown() || button.getToggleState();
    const auto colour = QmMod2Drawing::colour (button, lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    QmMod2Drawing::drawArrowOrWord (g, button, colour, 0.25f, "SemiBold", 0.7f);
}
