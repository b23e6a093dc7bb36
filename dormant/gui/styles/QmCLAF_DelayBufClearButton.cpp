/*
 * Paints a flat button with an eraser icon in place of its caption, adding a border while the
 * pointer is over it.
 */
#include "dormant/gui/styles/QmCLAF_DelayBufClearButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_DelayBufClearButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool highlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonColourId).darker (0.7f));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QmCLAF_DelayBufClearButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto b = button.getLocalBounds().toFloat();
    // The inset is a tenth of the width on all four sides: a 40 by 30 button leaves 32 by 22 for
    // the icon.
    QmVorlun4Icons::eraserSvgData.draw (g, b.reduced (0.1f * b.getWidth()), QmButtonFaces::pressTextColour (button));
}
