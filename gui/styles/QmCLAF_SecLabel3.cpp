/*
 * Fills a label with its background colour and writes its text on top, following the label's own
 * justification.
 */
#include "gui/styles/QmCLAF_SecLabel3.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_SecLabel3::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    drawText (g, label.getText(), "SemiBold", label.getLocalBounds().toFloat(), 0.8f, QmLabelCaption::textColour (label),
              label.getJustificationType());
}
