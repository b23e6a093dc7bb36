/*
 * Paints a button in two steps through shared helpers, first the flat background and then the
 * arrows, without passing on the pointer flags.
 */
#include "dormant/gui/styles/QmCLAF_DdArrowButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_DdArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    QmButtonFaces::flatBackground (g, button);
}

void QmCLAF_DdArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::moveArrowsText (g, button);
}
