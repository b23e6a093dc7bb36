/*
 * Paints a step button in layers: a fill over the whole rectangle, the joined cell on it, then the
 * caption. The fill has to come first, as it would cover the cell.
 */
#include "gui/styles/QmCLAF_StepButton2.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStepCellFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_StepButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));
    QmStepCellFaces::joinedCell (g, button, shouldDrawButtonAsHighlighted);
}

void QmCLAF_StepButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The fitted text is given no colour, so the colour must be set on the graphics context
    // beforehand.
    g.setColour (QmStepCellFaces::textColour (button));
    QmButtonFaces::fittedText (g, button.getButtonText(), QmButtonFaces::font ("SemiBold", 0.78f * (float) button.getHeight()),
                               QmStepCellFaces::textArea (button), 0.5f);
}
