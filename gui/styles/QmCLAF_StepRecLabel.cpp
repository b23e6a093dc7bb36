/*
 * Sizes the font from the label's height and leaves the drawing to the shared routine; a label 20
 * high gets 10 points by default.
 */
#include "gui/styles/QmCLAF_StepRecLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_StepRecLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto size = QmStyleProps (label).number ("fontsize", 0.5f);
    QmLabelCaption::drawFilled (g, label, QmStyleFont::points ("Regular", size * (float) label.getHeight()));
}
