/*
 * Paints a label through the shared label painter, in SemiBold, with no background.
 */
#include "dormant/gui/styles/QmCLAF_TimeDispLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_TimeDispLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.95f, true, false });
}
