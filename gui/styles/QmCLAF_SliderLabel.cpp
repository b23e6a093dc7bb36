/*
 * Fills a label with its background and writes its text centred, ignoring the label's own
 * justification.
 */
#include "gui/styles/QmCLAF_SliderLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_SliderLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    // withAlpha replaces the colour's own alpha instead of scaling it.
    QmLabelCaption::drawLine (g, label, label.getText(), QmStyleFont::height ("SemiBold", 1.05f * (float) label.getHeight()),
                              QmLabelCaption::textColour (label).withAlpha (label.isEnabled() ? 1.0f : 0.35f),
                              juce::Justification::centred);
}
