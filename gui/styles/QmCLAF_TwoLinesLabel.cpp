/*
 * Sets the font to 0.49 of the label's height, so two lines take 0.98.
 */
#include "gui/styles/QmCLAF_TwoLinesLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_TwoLinesLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 0.49f * (float) label.getHeight()));
}
