#include "gui/styles/QmCLAF_OctLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmUnitValueText.h"

void QmCLAF_OctLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawSignedValue (g, label, QmUnitValueText::octaveUnit);
}
