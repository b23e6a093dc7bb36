/*
 * Paints a label with the same style values that QmCLAF_PanelLabel passes.
 */
#include "dormant/gui/styles/QmCLAF_SecLabel2.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_SecLabel2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.8f, false, true });
}
