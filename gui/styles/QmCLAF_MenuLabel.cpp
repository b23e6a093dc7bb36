/*
 * Paints a label in layers, from the panel's colour up to one line of text.
 */
#include "gui/styles/QmCLAF_MenuLabel.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto background = QmLabelCaption::background (label);
    const auto bar = QmStyleProps (label).colour ("bgcolor", juce::Colour (0xff202020));
    g.fillAll (bar);
    g.fillAll (background);
    g.setColour (background);
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 3.0f);

    // The text colour is checked against the bar with the background blended over it, since a
    // translucent background lets the bar show through and alone would not tell how dark the
    // ground is.
    QmLabelCaption::drawLine (g, label, label.getText(), QmStyleFont::height ("Medium", 0.9f * (float) label.getHeight()),
                              QmReadableColour::readableOn (QmLabelCaption::textColour (label), bar.overlaidWith (background)),
                              label.getJustificationType());
}
