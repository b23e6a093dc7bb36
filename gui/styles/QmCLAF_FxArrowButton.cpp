/*
 * Draws an arrow icon straight onto whatever the parent painted, and a frame over it while
 * highlighted. The text pass has nothing left to add.
 */
#include "gui/styles/QmCLAF_FxArrowButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

void QmCLAF_FxArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    // No ground: the parent's painting shows round the arrow.
    const auto bounds = button.getLocalBounds().toFloat();
    const auto outer = QmButtonFaces::insetArea (bounds, 0.08f);
    const auto inner = outer.reduced (0.05f * outer.getHeight());
    // Two insets follow from the height: an outer area 20 high gives an inner one of 18 and an
    // arrow area of 12.6.
    const auto arrowArea = inner.reduced (0.0f, 0.15f * inner.getHeight());

    // The caption works as a selector: any text other than "<", even an empty one, gives the right
    // arrow.
    const auto& arrow = button.getButtonText() == "<" ? QmVorlun4Icons::arrowLeftSvgData : QmVorlun4Icons::arrowRightSvgData;
    arrow.draw (g, arrowArea, QmButtonFaces::pressTextColour (button));

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::greyFrame (g, bounds);
}

void QmCLAF_FxArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
