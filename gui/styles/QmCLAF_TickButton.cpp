/*
 * Paints a toggle button as a plain fill with a box and caption on top. The shared tick box
 * routines do the layout, width fitting and drawing; this style supplies the sizes and the tick
 * icon.
 */
#include "gui/styles/QmCLAF_TickButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmTickBoxFaces.h"

void QmCLAF_TickButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                                          bool shouldDrawButtonAsDown)
{
    // Comes first, since it covers the button's whole area.
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));
    QmTickBoxFaces::toggleButton (g, button, *this, 0.8f * 1.1f * (float) button.getHeight(), 0.55f,
                                  shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void QmCLAF_TickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    QmTickBoxFaces::fitWidthToText (button);
}

// The enabled and down flags go no further; the shared routine gets the component itself.
void QmCLAF_TickButton::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                     bool ticked, bool, bool shouldDrawButtonAsHighlighted, bool)
{
    QmTickBoxFaces::tickBox (g, component, { x, y, w, h }, ticked, shouldDrawButtonAsHighlighted, QmVorlun4Icons::tickSvgData);
}
