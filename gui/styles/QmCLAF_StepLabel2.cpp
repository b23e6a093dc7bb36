/*
 * Fills the label's ground, then draws the text over it with the label's own justification, so the
 * fill has to come first.
 */
#include "gui/styles/QmCLAF_StepLabel2.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_StepLabel2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    drawText (g, label.getText(), "SemiBold", label.getLocalBounds().toFloat(), QmStyleProps (label).number ("fontsize", 0.9f),
              QmLabelCaption::textColour (label), label.getJustificationType());
}
