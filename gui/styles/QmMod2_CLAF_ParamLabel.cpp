/*
 * Draws a label through the shared caption code, with a font that follows the label's height.
 */
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmMod2_CLAF_ParamLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 1.05f * (float) label.getHeight()));
}
