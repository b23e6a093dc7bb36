/*
 * Paints a label from a look record: an optional background, then one fitted line of text.
 */
#include "dormant/gui/styles/QmDormantLabelText.h"

#include "gui/styles/QmStyleFont.h"

namespace QmDormantLabelText
{
void draw (juce::Graphics& g, juce::Label& label, const Look& look)
{
    if (look.paintsBackground)
        g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto bounds = label.getLocalBounds();
    g.setColour (label.findColour (juce::Label::textColourId));
    // The size follows the label: a factor of 0.5 in a label 30 pixels high asks for 15.
    g.setFont (QmStyleFont::height (look.typefaceName, look.heightFactor * (float) bounds.getHeight()));
    g.drawFittedText (label.getText(), bounds,
                      look.followsJustification ? label.getJustificationType() : juce::Justification::centred, 1, 0.5f);
}
} // namespace QmDormantLabelText
