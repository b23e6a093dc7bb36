/*
 * Paints a flat ground, an icon and a hover frame in one background pass, borrowing the rim margin
 * of QmCLAF_RcButton to size the icon.
 */
#include "dormant/gui/styles/QmCLAF_ScButton.h"

#include "dormant/gui/styles/QmCLAF_RcButton.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_ScButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool)
{
    const auto r = button.getLocalBounds().toFloat();
    const auto inner = r.reduced (QmCLAF_RcButton::rimInset (r.getHeight()));

    QmButtonFaces::flatBackground (g, button);
    QmVorlun4Icons::svgSc.draw (g, inner.reduced (0.01f * inner.getHeight()), QmButtonFaces::toggleTextColour (button));

    // Drawn last so that neither the ground nor the icon can cover the frame.
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonColourId).darker (0.5f));
        g.drawRect (r, 1.0f);
    }
}

void QmCLAF_ScButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
