#include "gui/styles/QmCLAF_TpLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmUnitValueText.h"

void QmCLAF_TpLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawSignedValue (g, label, QmUnitValueText::semitoneUnit);
}
