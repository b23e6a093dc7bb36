/*
 * Fills the label's ground and then writes a fixed caption over it, in a font sized from the
 * label's height.
 */
#include "gui/styles/QmCLAF_EuclidModRangeLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_EuclidModRangeLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    QmLabelCaption::drawLine (g, label, "Mod Range", QmStyleFont::points ("SemiBold", 0.78f * (float) label.getHeight()),
                              QmLabelCaption::textColour (label), juce::Justification::centredLeft);
}
