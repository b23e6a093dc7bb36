/*
 * Fills the label's background, lays its text out as glyph outlines, turns those about the label's
 * centre and fills them as one path.
 */
#include "gui/styles/QmCLAF_VerticalLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const QmStyleProps props (label);
    const auto w = (float) label.getWidth(), h = (float) label.getHeight();

    g.fillAll (QmLabelCaption::background (label));

    // Laid out along a box ten widths long centred on the label, then turned a quarter back.
    juce::GlyphArrangement glyphs;
    // At width 20 the default font height is 12 and the box runs from x = -90 to 110, so its
    // middle, 10, is the label's own.
    glyphs.addFittedText (QmStyleFont::height (props.text ("fontface", "SemiBold"), props.number ("fontsize", 0.6f) * w),
                          label.getText(), -4.5f * w, 0.0f, 10.0f * w, h, label.getJustificationType(), 1, 0.01f);

    juce::Path text;
    glyphs.createPath (text);
    // Three quarters clockwise equals one quarter anticlockwise.
    text.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 1.5f, 0.5f * w, 0.5f * h));

    g.setColour (QmLabelCaption::textColour (label).withAlpha (label.isEnabled() ? 1.0f : 0.38f));
    g.fillPath (text);
}
