/*
 * Draws a label's caption through the shared filled-caption helper, with the font scaled to the
 * label.
 */
#include "gui/styles/QmCLAF_NumbLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_NumbLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 0.62f * (float) label.getHeight()));
}
