/*
 * Leaves the whole label to the shared step caption routine.
 */
#include "gui/styles/QmCLAF_StepLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_StepLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawStepCaption (*this, g, label, false);
}
