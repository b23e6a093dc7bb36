/*
 * Paints a selector button from one outline that is shaped by the button's connected edges and
 * used for the fill, the edge line and the hover line. The caption is a separate pass whose colour
 * follows the toggle state.
 */
#include "dormant/gui/styles/QmCLAF_ModSelButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_ModSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto outline = QmButtonFaces::edgeAwareOutline (button, 4.0f);
    // With an empty outline there is nothing to fill or stroke, so only the flat background
    // remains.
    if (outline.isEmpty())
        return;

    const auto c = button.findColour (juce::TextButton::buttonOnColourId);
    const bool toggled = button.getToggleState();

    // Pressing fills the button before its toggle state changes, while the edge colour below still
    // follows the toggle state alone.
    if (toggled || button.isDown())
    {
        g.setColour (c.brighter (0.3f));
        g.fillPath (outline);
    }

    g.setColour (toggled ? c.darker (0.2f) : c.withAlpha (0.7f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    if (highlighted)
    {
        g.setColour (c);
        // The wider hover line is drawn last, over the one pixel edge.
        g.strokePath (outline, juce::PathStrokeType (1.5f));
    }
}

void QmCLAF_ModSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (QmButtonFaces::toggleTextColour (button));
    g.setFont (QmStyleFont::height ("Bold", 0.71f * (float) button.getHeight()));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
