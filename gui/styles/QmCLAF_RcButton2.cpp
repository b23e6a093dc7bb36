/*
 * Draws an icon button whose text is not shown but selects the picture, so changing a button's
 * text can change its icon. The ground comes first, then the icon, then the highlight frame on
 * top.
 */
#include "gui/styles/QmCLAF_RcButton2.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_RcButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto area = QmButtonFaces::insetArea (bounds, 0.08f);
    // Rounded to whole pixels, so the icon's box does not start or end between two pixels.
    const auto iconArea = area.reduced (0.05f * area.getHeight()).toNearestInt().toFloat();

    QmButtonFaces::flatBackground (g, button);

    // The comparison is exact and case-sensitive: "r" gets the eraser.
    const auto& icon = button.getButtonText() == "R" ? QmVorlun4Icons::diceSvgData : QmVorlun4Icons::eraserSvgData;
    icon.draw (g, iconArea, QmButtonFaces::pressTextColour (button));

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, bounds);
}

void QmCLAF_RcButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
