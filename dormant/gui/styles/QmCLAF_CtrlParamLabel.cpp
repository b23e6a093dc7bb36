/*
 * Draws the caption through the shared label drawer, in "SemiBold" with factor 0.62.
 */
#include "dormant/gui/styles/QmCLAF_CtrlParamLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_CtrlParamLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.62f, true, true });
}
