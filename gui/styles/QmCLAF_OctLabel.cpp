/*
 * Draws a label as a read-out by passing the octave formatter to the shared helper.
 */
#include "gui/styles/QmCLAF_OctLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/logic/QmValueTexts.h"

void QmCLAF_OctLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawReadout (g, label, QmValueTexts::octaveReadout);
}
