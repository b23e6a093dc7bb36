/*
 * Fills the label's background, then draws the tape icon one pixel inside the bounds, in the
 * label's text colour, if the text is exactly "Tape".
 */
#include "dormant/gui/styles/QmCLAF_IconLabel.h"

#include "gui/icons/QmVorlun4Icons.h"

void QmCLAF_IconLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (label.getText() == "Tape")
        QmVorlun4Icons::svgTape.draw (g, label.getLocalBounds().reduced (1).toFloat(),
                                      label.findColour (juce::Label::textColourId));
}
