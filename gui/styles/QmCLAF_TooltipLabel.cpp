/*
 * Fills the label's ground, then draws its text value inside a one-pixel margin.
 */
#include "gui/styles/QmCLAF_TooltipLabel.h"

#include "gui/styles/QmLabelCaption.h"

void QmCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));

    // A label of 200 by 20 leaves 198 by 18; one under 2 pixels gets size 0, not a negative one.
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) juce::jmax (0, label.getWidth() - 2),
                                       (float) juce::jmax (0, label.getHeight() - 2));
    drawText (g, label.getTextValue().toString(), "Medium", area, 0.8f, QmLabelCaption::textColour (label),
              label.getJustificationType());
}

juce::Font QmCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
