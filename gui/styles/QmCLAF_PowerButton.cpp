/*
 * Builds the switch from stacked rounded rectangles, so the order of the fills matters: rim, light
 * plate, face, highlight, and the icon last so that nothing covers it. The toggle state chooses
 * the colour from which plate, face and highlight are derived.
 */
#include "gui/styles/QmCLAF_PowerButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"

namespace
{
constexpr float powerCorner = 4.0f;
} // namespace

void QmCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto plate = QmButtonFaces::insetArea (bounds, 0.08f);
    const auto colour = button.getToggleState() ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button);

    g.setColour (juce::Colour (0xff050505));
    // This fills the whole button; the rim is what the inset plate leaves uncovered.
    g.fillRoundedRectangle (bounds, powerCorner);

    // The lighter plate shows one pixel along the top and left of the face: the bevel.
    g.setColour (colour.brighter (0.1f));
    g.fillRoundedRectangle (plate, powerCorner);
    g.setColour (colour);
    // Only the left and top edges move: a plate starting at x = 2 gets a face starting at 3, while
    // the right and bottom edges still coincide.
    g.fillRoundedRectangle (plate.withTrimmedLeft (1.0f).withTrimmedTop (1.0f), powerCorner);

    if (shouldDrawButtonAsHighlighted)
    {
        // Half transparent, so the bevel beneath still shows through.
        g.setColour (colour.brighter (0.35f).withAlpha (0.5f));
        g.fillRoundedRectangle (plate, powerCorner);
    }

    // The margin follows the plate's height: 20 pixels leave 2.2 free on each side of the icon.
    QmVorlun4Icons::onoffSvgData.draw (g, plate.reduced (0.11f * plate.getHeight()), QmButtonFaces::toggleTextColour (button));
}

void QmCLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
