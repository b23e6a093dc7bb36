/*
 * Hands the label to the shared caption drawing with a font recomputed from its height at each
 * paint.
 */
#include "gui/styles/QmMod2_CLAF_DescriptLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmMod2_CLAF_DescriptLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 0.55f * (float) label.getHeight()));
}
