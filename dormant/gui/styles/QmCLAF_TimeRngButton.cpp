/*
 * Paints one cell of a selector: a flat ground, then an outline shape filled by toggle and hover
 * state, then the caption.
 */
#include "dormant/gui/styles/QmCLAF_TimeRngButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_TimeRngButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto cell = QmButtonFaces::edgeAwareOutline (button, 4.0f);
    // With no shape to fill, the button keeps just its flat ground.
    if (cell.isEmpty())
        return;

    const auto on = button.findColour (juce::TextButton::buttonOnColourId);
    const auto off = button.findColour (juce::TextButton::buttonColourId);
    const bool toggled = button.getToggleState();

    // A disabled cell gets a line and no fill, and leaves here so that neither toggle nor hover
    // state shows.
    if (! button.isEnabled())
    {
        g.setColour (on.darker (0.7f));
        g.strokePath (cell, juce::PathStrokeType (1.0f));
        return;
    }

    g.setColour (toggled ? on : off.darker (1.2f));
    g.fillPath (cell);

    if (highlighted)
    {
        g.setColour (toggled ? on.darker (0.2f) : off.darker (0.55f));
        g.fillPath (cell);
    }
}

void QmCLAF_TimeRngButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto h = (float) button.getHeight();

    // A disabled button takes the untoggled caption colour even when its toggle is on, matching
    // its unfilled cell.
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState() && button.isEnabled(), 0.3f));
    // The two long words are sized in points and the others by font height: at 20 pixels high that
    // is 8.6 points against a height of 12.
    g.setFont (text == "Vintage" || text == "Modern" ? QmStyleFont::points ("SemiBold", 0.43f * h)
                                                     : QmStyleFont::height ("SemiBold", 0.6f * h));
    g.drawFittedText (text, button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
