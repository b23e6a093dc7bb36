#include "gui/styles/QmCLAF_MenuLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto background = QmLabelCaption::background (label);
    g.fillAll (QmStyleProps (label).colour ("bgcolor", juce::Colour (0xff202020)));
    g.fillAll (background);
    g.setColour (background);
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 3.0f);

    QmLabelCaption::drawLine (g, label, label.getText(), QmStyleFont::height ("Medium", 0.9f * (float) label.getHeight()),
                              QmLabelCaption::textColour (label), label.getJustificationType());
}
