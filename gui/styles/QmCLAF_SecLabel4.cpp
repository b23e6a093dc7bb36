/*
 * Writes a label's text in a typeface and size read from the label's properties at each paint.
 */
#include "gui/styles/QmCLAF_SecLabel4.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_SecLabel4::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const QmStyleProps props (label);
    // The size property is a fraction: 0.8 on a label 20 pixels high asks for 16.
    const auto font = QmStyleFont::height (props.text ("fontface", "Medium"), props.number ("fontsize", 0.8f) * (float) label.getHeight());
    QmLabelCaption::drawLine (g, label, label.getText(), font, QmLabelCaption::textColour (label), label.getJustificationType());
}
