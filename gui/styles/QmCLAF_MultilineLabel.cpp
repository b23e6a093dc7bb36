/*
 * Paints a label's text as wrapped lines, with the font size and the first baseline both scaled
 * from the label's height.
 */
#include "gui/styles/QmCLAF_MultilineLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_MultilineLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const QmStyleProps props (label);
    const auto height = (float) label.getHeight();

    g.fillAll (QmLabelCaption::background (label));
    g.setFont (QmStyleFont::height (props.text ("fontface", "Medium"), props.number ("fontsize", 0.9f) * height));
    g.setColour (QmLabelCaption::textColour (label));
    // The y given here is a baseline, not a top edge: a height of 50 puts it at 15. Long text is
    // not shrunk to fit.
    g.drawMultiLineText (label.getText(), 0, (int) (0.31f * height), label.getWidth(), juce::Justification::left, 0.0f);
}
