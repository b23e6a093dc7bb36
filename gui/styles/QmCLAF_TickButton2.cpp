/*
 * Serves two kinds of button by separate routes. A text button is painted whole in its background
 * pass, so its text pass goes to the no-text routine. A toggle button goes through the shared
 * toggle routine, which is handed this style along with the sizes.
 */
#include "gui/styles/QmCLAF_TickButton2.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmTickBoxFaces.h"

void QmCLAF_TickButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    QmTickBoxFaces::textButton (g, button, shouldDrawButtonAsHighlighted, QmVorlun4Icons::tickSvgData);
}

void QmCLAF_TickButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}

// Nothing is filled here, so what lies behind the button stays visible around the box and caption.
void QmCLAF_TickButton2::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                                           bool shouldDrawButtonAsDown)
{
    QmTickBoxFaces::toggleButton (g, button, *this, 0.8f * (float) button.getHeight(), 0.99f,
                                  shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void QmCLAF_TickButton2::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    QmTickBoxFaces::fitWidthToText (button);
}

void QmCLAF_TickButton2::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                      bool ticked, bool, bool shouldDrawButtonAsHighlighted, bool)
{
    // The icon differs from the one the text button route passes, so changing either leaves the
    // other as it is.
    QmTickBoxFaces::tickBox (g, component, { x, y, w, h }, ticked, shouldDrawButtonAsHighlighted, QmVorlun4Icons::tickSvgData2);
}
