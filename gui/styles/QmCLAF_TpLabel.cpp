/*
 * Hands the transpose formatter to the shared read-out routine, which does the drawing.
 */
#include "gui/styles/QmCLAF_TpLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/logic/QmValueTexts.h"

void QmCLAF_TpLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawReadout (g, label, QmValueTexts::transposeReadout);
}
