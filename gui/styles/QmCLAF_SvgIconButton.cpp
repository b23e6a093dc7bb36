/*
 * Paints a flat face, an icon chosen by a number property and, while highlighted, a frame round
 * the icon's area, all in the background pass. The icon's colour follows the button's toggle state
 * through the shared text colour.
 */
#include "gui/styles/QmCLAF_SvgIconButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
const QmIcon& iconByNumber (int number)
{
    using namespace QmVorlun4Icons;

    switch (number)
    {
        case 1:  return svgCamera;
        case 2:  return svgSwatch;
        case 3:  return svgKey;
        // Takes zero and negative numbers too, so the returned reference is bound to an icon for
        // each input.
        default: return svgWave;
    }
}
} // namespace

void QmCLAF_SvgIconButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    const auto area = QmButtonFaces::insetArea (button.getLocalBounds().toFloat(), 0.07f);
    const QmStyleProps props (button);

    QmButtonFaces::flatBackground (g, button);

    // Presence is tested on its own, because the fallback 0 would draw the wave on a button
    // without the property.
    if (props.has ("iconindex"))
        iconByNumber (props.integer ("iconindex", 0)).draw (g, area, QmButtonFaces::toggleTextColour (button));

    // The frame runs round the icon's area, not along the button's edge.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffdddddd));
        g.drawRect (area, 1.0f);
    }
}

void QmCLAF_SvgIconButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
