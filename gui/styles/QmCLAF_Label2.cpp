/*
 * Paints a label from its component properties, each with a fallback, so an unconfigured label
 * still draws.
 */
#include "gui/styles/QmCLAF_Label2.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const QmStyleProps props (label);
    g.fillAll (props.colour ("bgcolor", juce::Colours::black));
    // This fill blends over the first one; the default has zero alpha and so changes nothing.
    g.fillAll (props.colour ("bglayercolor", juce::Colour (0x00ffffff)));

    const auto font = QmStyleFont::height (props.text ("fontface", "Medium"), props.number ("fontsize", 0.6f) * (float) label.getHeight());
    QmLabelCaption::drawLine (g, label, label.getText(), font, QmLabelCaption::textColour (label), label.getJustificationType());
}
