/*
 * Fills one ellipse in the label's text colour; a label 40 by 20 gives an inset of 3 and an
 * ellipse of 34 by 14.
 */
#include "gui/styles/QmCLAF_HexaStepLedLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_HexaStepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth(), h = (float) label.getHeight();
    const auto c = 0.15f * h;

    g.setColour (QmLabelCaption::textColour (label));
    g.fillEllipse (c, c, juce::jmax (0.0f, w - 2.0f * c), juce::jmax (0.0f, h - 2.0f * c));
}
