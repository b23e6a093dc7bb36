#include "gui/styles/QmCLAF_FxUnitLabel.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_FxUnitLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A name longer than the label gets a smaller font rather than squeezed letters.
    const juce::Font font (0.8f * (float) label.getHeight());
    QmLabelCaption::drawFilled (g, label, QmButtonFaces::shrunkToWidth (font, label.getText(), (float) label.getWidth()));
}
