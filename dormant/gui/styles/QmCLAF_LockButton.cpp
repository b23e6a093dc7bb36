/*
 * Paints a toggle button as an icon, a closed lock when on and an open one when off, tinted with
 * the toggle text colour and framed in light grey under the pointer.
 */
#include "dormant/gui/styles/QmCLAF_LockButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_LockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto& icon = button.getToggleState() ? QmVorlun4Icons::lockCloseSvg : QmVorlun4Icons::lockOpenSvg;
    icon.draw (g, button.getLocalBounds().toFloat(), QmButtonFaces::toggleTextColour (button));

    if (highlighted)
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

// Left empty so that the button's text is not painted over the icon.
void QmCLAF_LockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
