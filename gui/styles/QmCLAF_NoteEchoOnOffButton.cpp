/*
 * Both states paint the same inset cell, taking their colours from the button's two text colour
 * ids, so the background colour JUCE passes in goes unused. All the painting happens in the
 * background pass; the text pass only calls the shared no-text helper.
 */
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"

#include "gui/styles/QmButtonFaces.h"

namespace
{
constexpr float disabledAlpha = 0.35f;
} // namespace

void QmCLAF_NoteEchoOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto cell = button.getLocalBounds().reduced (1);
    const auto enabled = button.isEnabled();
    // The hover colours below force full alpha, so hovering counts only on an enabled button;
    // otherwise it would cancel the dimming.
    const auto hovered = enabled && shouldDrawButtonAsHighlighted;
    const auto alpha = enabled ? 1.0f : disabledAlpha;

    if (button.getToggleState())
    {
        const auto colour = button.findColour (juce::TextButton::textColourOnId);
        g.setColour (hovered ? colour.darker (0.5f).withAlpha (1.0f) : colour.withAlpha (alpha));
        g.fillRect (cell);
    }
    else
    {
        const auto colour = button.findColour (juce::TextButton::textColourOffId);
        g.setColour (hovered ? colour.brighter (0.7f).withAlpha (1.0f) : colour.withAlpha (alpha));
        g.drawRect (cell, 1);
    }
}

void QmCLAF_NoteEchoOnOffButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
