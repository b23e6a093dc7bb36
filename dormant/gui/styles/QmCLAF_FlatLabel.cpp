/*
 * Draws the text through the shared label drawer, in "SemiBold" with factor 0.5.
 */
#include "dormant/gui/styles/QmCLAF_FlatLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_FlatLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "SemiBold", 0.5f, false, true });
}
