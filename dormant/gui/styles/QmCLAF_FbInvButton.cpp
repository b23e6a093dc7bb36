/*
 * Paints a rounded, outlined toggle with a fixed caption: the outline and text change colour with
 * the toggle state, and a faint fill marks the on state.
 */
#include "dormant/gui/styles/QmCLAF_FbInvButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_FbInvButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                               bool)
{
    QmButtonFaces::flatBackground (g, button);

    const bool toggled = button.getToggleState();
    // The inset of one pixel keeps the outline, which is centred on the edge, inside the button.
    const auto r = button.getLocalBounds().reduced (1).toFloat();
    g.setColour (button.findColour (toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::textColourOffId));
    g.drawRoundedRectangle (r, 2.0f, 1.0f);

    if (toggled)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOnId).withAlpha (0.1f));
        g.fillRoundedRectangle (r, 2.0f);
    }
}

void QmCLAF_FbInvButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (QmButtonFaces::toggleTextColour (button));
    g.setFont (QmStyleFont::height ("SemiBold", 0.75f * (float) button.getHeight()));
    // The text is fixed, so the button's own caption has no effect here.
    g.drawFittedText ("Inv", button.getLocalBounds(), juce::Justification::centred, 1, 0.5f);
}
