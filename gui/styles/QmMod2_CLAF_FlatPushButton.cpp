/*
 * Paints the ground, the pressed fill and the frame, then the chevron or word on top.
 */
#include "gui/styles/QmMod2_CLAF_FlatPushButton.h"

#include "gui/styles/QmMod2Drawing.h"

void QmMod2_CLAF_FlatPushButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));
    // At alpha 0 the fill below leaves the ground as it was, so one path serves both states.
    g.setColour (on.withAlpha (down ? 1.0f : 0.0f));
    g.fillRect (button.getLocalBounds());
    g.setColour (on.withAlpha (highlighted ? 1.0f : 0.35f));
    g.drawRect (button.getLocalBounds(), 1);
}

void QmMod2_CLAF_FlatPushButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colour = QmMod2Drawing::colour (button, button.isDown() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // "Preset" is set smaller than other words: on a button 20 high, 12.6 points against 15.3.
    QmMod2Drawing::drawArrowOrWord (g, button, colour, 0.15f, "Bold", button.getButtonText() == "Preset" ? 0.7f : 0.85f);
}
