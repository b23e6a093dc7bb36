/*
 * Draws a parameter caption by passing itself and the label to the shared step-caption helper.
 */
#include "gui/styles/QmCLAF_ParamLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_ParamLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawStepCaption (*this, g, label, false);
}
