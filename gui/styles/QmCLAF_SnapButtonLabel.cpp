/*
 * Leaves the drawing to drawFilled and only picks the typeface and a size that follows the label's
 * height.
 */
#include "gui/styles/QmCLAF_SnapButtonLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_SnapButtonLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::points ("Medium", 0.7f * (float) label.getHeight()));
}
