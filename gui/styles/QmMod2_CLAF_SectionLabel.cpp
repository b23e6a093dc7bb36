/*
 * Draws a label as a caption, then a frame over it in the same colour.
 */
#include "gui/styles/QmMod2_CLAF_SectionLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmMod2_CLAF_SectionLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    QmLabelCaption::drawFilled (g, label, QmStyleFont::height ("SemiBold", 0.7f * (float) label.getHeight()));

    // withAlpha sets the alpha to 0.5 outright, whatever the text colour's own alpha.
    g.setColour (QmLabelCaption::textColour (label).withAlpha (0.5f));
    g.drawRect (label.getLocalBounds(), 1);
}
