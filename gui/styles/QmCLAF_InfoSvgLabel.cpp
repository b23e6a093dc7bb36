/*
 * Fills the label's background first, then draws the icon over it, slightly see-through, so some
 * of the background colour shows in it.
 */
#include "gui/styles/QmCLAF_InfoSvgLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/icons/QmVorlun4Icons.h"

void QmCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    QmVorlun4Icons::infoSvgData.draw (g, label.getLocalBounds().reduced (1).toFloat(),
                                      QmLabelCaption::textColour (label).withAlpha (0.9f));
}
