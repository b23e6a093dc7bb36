/*
 * Paints a toggle cell in two passes, a framed flat face and then an icon over it; the button's
 * text only selects the icon.
 */
#include "gui/styles/QmCLAF_StepActButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_StepActButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    QmButtonFaces::framedFlatBackground (g, button, shouldDrawButtonAsHighlighted);
}

void QmCLAF_StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QmVorlun4Icons;

    // The text is tested first, so an "onoff" cell keeps its symbol in both toggle states. The
    // match is exact, case included.
    const auto& icon = button.getButtonText() == "onoff" ? onoffSvgData
                     : button.getToggleState()           ? svgConnect
                                                         : svgConnect2;

    icon.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), QmButtonFaces::toggleTextColour (button));
}
