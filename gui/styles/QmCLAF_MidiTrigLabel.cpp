/*
 * Hands a label's whole painting to QmLabelCaption, with the font sized from the label's current
 * height.
 */
#include "gui/styles/QmCLAF_MidiTrigLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_MidiTrigLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::points ("Regular", 0.85f * (float) label.getHeight()));
}
