/*
 * Paints a label as one filled caption, in a font that follows its height: 20 pixels give 16.6.
 */
#include "gui/styles/QmCLAF_ButtonModLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_ButtonModLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 0.83f * (float) label.getHeight()));
}
