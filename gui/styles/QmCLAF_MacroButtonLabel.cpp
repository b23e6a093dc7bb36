#include "gui/styles/QmCLAF_MacroButtonLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_MacroButtonLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The four captions stand side by side in labels as wide as their units; at 0.7 of the
    // height they would run into each other, so the caption keeps a margin on both sides.
    auto font = QmStyleFont::points ("SemiBold", 0.7f * (float) label.getHeight());
    const float room = maxTextWidth * (float) label.getWidth();
    const float width = font.getStringWidthFloat (label.getText());

    if (width > room && width > 0.0f)
        font = font.withPointHeight (font.getHeightInPoints() * room / width);

    QmLabelCaption::drawFilled (g, label, font);
}
