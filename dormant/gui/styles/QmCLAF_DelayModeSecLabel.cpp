/*
 * Draws the caption through the shared label drawer, in "Bold" with factor 0.95.
 */
#include "dormant/gui/styles/QmCLAF_DelayModeSecLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_DelayModeSecLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "Bold", 0.95f, true, true });
}
