/*
 * Paints a label through the shared label painter, in SemiBold with factor 1.1.
 */
#include "dormant/gui/styles/QmCLAF_RndUnitLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_RndUnitLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 1.1f, false, true });
}
