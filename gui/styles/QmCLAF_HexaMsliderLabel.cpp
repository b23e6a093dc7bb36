/*
 * Fills the label's background, then draws either its text or, when the property "SVG" is present,
 * the icon that the table below pairs with that text.
 */
#include "gui/styles/QmCLAF_HexaMsliderLabel.h"

#include "gui/styles/QmLabelCaption.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleProps.h"
#include "gui/icons/QmVorlun4Icons.h"

namespace
{
// The icon is held by reference, so it must outlive the table.
struct TextIcon
{
    const char* text;
    const QmIcon& icon;
    float inset; // top and bottom, a fraction of the height
};

const TextIcon textIcons[] {
    { ">", QmVorlun4Icons::svgRightArrow, 0.21f }, { "<", QmVorlun4Icons::svgLeftArrow, 0.21f },
    { "=", QmVorlun4Icons::svgEqual, 0.25f },      { "?", QmVorlun4Icons::svgQuestion, 0.21f },
    { "C", QmVorlun4Icons::svgCenter, 0.15f },
};
} // namespace

void QmCLAF_HexaMsliderLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QmLabelCaption::background (label));
    const auto w = (float) label.getWidth(), h = (float) label.getHeight();

    if (! QmStyleProps (label).has ("SVG"))
    {
        QmLabelCaption::drawLine (g, label, label.getText(), QmStyleFont::height ("SemiBold", 0.8f * h),
                                  QmLabelCaption::textColour (label), label.getJustificationType());
        return;
    }

    for (const auto& entry : textIcons)
    {
        // The match is exact and case-sensitive; a text without an entry leaves the loop with the
        // background alone.
        if (label.getText() == entry.text)
        {
            // The side insets follow the height too.
            const auto k = entry.inset * h;
            // At a height of 20, "=" gets 5 pixels above and below and 3 at each side; tiny labels
            // end at zero size, not a negative one.
            entry.icon.draw (g, { 0.15f * h, k, juce::jmax (0.0f, w - 0.3f * h), juce::jmax (0.0f, h - 2.0f * k) },
                             QmLabelCaption::textColour (label));
            return;
        }
    }
}
