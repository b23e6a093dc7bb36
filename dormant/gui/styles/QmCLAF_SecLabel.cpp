/*
 * Paints a label through the shared label painter, in SemiBold with factor 0.85.
 */
#include "dormant/gui/styles/QmCLAF_SecLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_SecLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.85f, false, true });
}
