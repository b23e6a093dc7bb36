/*
 * Paints a flat ground, then a rounded frame with one of two icons inside it. The toggle state
 * picks the icon, and the highlight brightens both frame and icon.
 */
#include "gui/styles/QmCLAF_FulMinButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_FulMinButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    QmButtonFaces::flatBackground (g, button);
}

void QmCLAF_FulMinButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool)
{
    // A button 24 pixels high leaves 22 here; the icon is inset by a further 2.2 on each side.
    const auto area = button.getLocalBounds().toFloat().reduced (1.0f);
    const auto frame = juce::Colour (0xff585858);
    // The on colour serves both states, so the arrows alone tell them apart.
    const auto icon = button.findColour (juce::TextButton::textColourOnId);

    if (area.isEmpty())
        return;

    g.setColour (shouldDrawButtonAsHighlighted ? frame.brighter (0.9f) : frame);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    // The arrows point inwards while on (the press shrinks), outwards while off.
    (button.getToggleState() ? QmVorlun4Icons::svgMin : QmVorlun4Icons::svgFul)
        .draw (g, area.reduced (0.1f * area.getHeight()), shouldDrawButtonAsHighlighted ? icon.brighter (0.5f) : icon);
}
