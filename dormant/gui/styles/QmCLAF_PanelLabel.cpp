/*
 * Paints a label by handing the shared label painter a SemiBold style with factor 0.8.
 */
#include "dormant/gui/styles/QmCLAF_PanelLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_PanelLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.8f, false, true });
}
