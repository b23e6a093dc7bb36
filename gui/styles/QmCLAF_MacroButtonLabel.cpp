#include "gui/styles/QmCLAF_MacroButtonLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_MacroButtonLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::points ("SemiBold", 0.7f * (float) label.getHeight()));
}
