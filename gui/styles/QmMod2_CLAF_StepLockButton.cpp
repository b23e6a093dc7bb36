/*
 * Draws the whole lock cell in the background pass, since the text pass is empty. The toggle state
 * selects fill or outline, the padlock and its colour; the padlock comes after the tag so that the
 * fill does not hide it.
 */
#include "gui/styles/QmMod2_CLAF_StepLockButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/icons/QmMod2Icons.h"

void QmMod2_CLAF_StepLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto locked = button.getToggleState();
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    const auto bounds = button.getLocalBounds().toFloat();

    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));

    const auto shape = tag.fittedTo (button.getWidth(), button.getHeight());
    g.setColour (on.withAlpha (locked ? 1.0f : 0.5f));
    if (locked)
        g.fillPath (shape);
    else
        g.strokePath (shape, juce::PathStrokeType (1.0f));

    (locked ? QmMod2Icons::lockSvgData : QmMod2Icons::unLockSvgData)
        .draw (g, bounds, QmMod2Drawing::colour (button, locked ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    if (highlighted)
    {
        g.setColour (on.withAlpha (0.8f));
        // The highlight frame follows the full cell bounds, not the outline of the tag.
        g.drawRoundedRectangle (bounds, 3.0f, 1.0f);
    }
}
