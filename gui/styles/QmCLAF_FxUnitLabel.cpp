#include "gui/styles/QmCLAF_FxUnitLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_FxUnitLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, juce::Font (0.8f * (float) label.getHeight()));
}
