/*
 * Hands the label to the shared text helper with the "Logo" settings.
 */
#include "dormant/gui/styles/QmCLAF_LogoLabel.h"

#include "dormant/gui/styles/QmDormantLabelText.h"

void QmCLAF_LogoLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmDormantLabelText::draw (g, label, { "Logo", 0.95f, true, true });
}
