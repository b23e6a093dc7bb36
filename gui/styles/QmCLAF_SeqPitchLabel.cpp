/*
 * Hands the label to the shared step caption drawing, passing itself as the style.
 */
#include "gui/styles/QmCLAF_SeqPitchLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_SeqPitchLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawStepCaption (*this, g, label, true);
}
