/*
 * Paints a toggle in two passes, the body first and then the icon or word over it. Both passes
 * read the toggle state and look their colours up afresh, so a changed state or colour shows at
 * the next repaint. The button's text doubles as the key that selects an icon.
 */
#include "gui/styles/QmMod2_CLAF_FlatButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/icons/QmMod2Icons.h"
#include "gui/styles/QmRoundedBox.h"
#include "gui/styles/QmStyleFont.h"

namespace
{
// The match is exact and case-sensitive; nullptr tells drawButtonText to write the word instead.
const QmIcon* flatIconFor (const juce::String& text)
{
    if (text == "Sync") return &QmMod2Icons::svgMetronome;
    if (text == "Phi")  return &QmMod2Icons::svgPhi;
    if (text == "Exp")  return &QmMod2Icons::svgExp;
    if (text == "Sat")  return &QmMod2Icons::svgSat;
    return nullptr;
}
} // namespace

void QmMod2_CLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // Covers the corners that the rounded body leaves open.
    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));

    // Focus on a child component counts as well, because of the true passed to hasKeyboardFocus.
    auto body = QmMod2Drawing::colour (button, button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                       : juce::TextButton::buttonColourId)
                    .withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 1.0f)
                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    if (down)
        body = body.contrasting (0.2f);

    const auto shape = QmRoundedBox::forConnectedEdges (button);
    g.setColour (body);
    g.fillPath (shape);

    if (highlighted)
    {
        // Strokes the same path that was filled, so the outline follows the body's edge.
        g.setColour (QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId).withAlpha (0.7f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
}

void QmMod2_CLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Only the off colour brightens under the mouse; the on colour stays as it is.
    const auto colour = button.getToggleState()
                          ? QmMod2Drawing::colour (button, juce::TextButton::textColourOnId)
                          : QmMod2Drawing::colour (button, juce::TextButton::textColourOffId).brighter (button.isMouseOver (false) ? 0.7f : 0.0f);
    const auto w = button.getWidth(), h = button.getHeight();

    if (const auto* icon = flatIconFor (button.getButtonText()))
    {
        // A button 24 high gives d = 2 and an icon area 20 high; the jmax calls below stop tiny
        // buttons from going negative.
        const auto d = (int) (0.1f * (float) h);
        icon->draw (g, juce::Rectangle<int> (0, d, juce::jmax (0, w), juce::jmax (0, h - 2 * d)).toFloat(), colour);
        return;
    }

    g.setFont (QmStyleFont::height ("Bold", 0.6f * (float) h));
    g.setColour (colour);
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 0.5f);
}
