/*
 * Paints a label as a plain lamp: the fill first, then the frame, which the fill would otherwise
 * cover.
 */
#include "gui/styles/QmMod2_CLAF_StepLedLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmMod2_CLAF_StepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    g.setColour (QmLabelCaption::textColour (label));
    g.drawRect (label.getLocalBounds(), 1);
}
