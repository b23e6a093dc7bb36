#include "gui/styles/QmStepCellFaces.h"

#include "gui/styles/QmButtonFaces.h"

namespace QmStepCellFaces
{
namespace
{
constexpr float textSideMargin = 0.15f;
constexpr float cellCorner = 2.0f;
constexpr float cellOutline = 0.7f;
constexpr float highlightScale = 0.95f;
} // namespace

juce::Colour textColour (const juce::Button& button)
{
    if (button.getToggleState())
        return button.findColour (juce::TextButton::textColourOnId);

    const auto off = button.findColour (juce::TextButton::textColourOffId);
    return button.isMouseOver (false) ? off.brighter (0.3f) : off;
}

juce::Rectangle<int> textArea (const juce::Button& button)
{
    auto bounds = button.getLocalBounds();
    const auto margin = (int) (textSideMargin * (float) bounds.getWidth());
    return bounds.reduced (margin, 0);
}

void joinedCell (juce::Graphics& g, const juce::Button& button, bool highlighted)
{
    const auto width = (float) button.getWidth() - 1.0f;
    const auto height = (float) button.getHeight() - 1.0f;

    if (width <= 0.0f || height <= 0.0f)
        return;

    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    // Half-pixel offsets put the outline on pixel centres.
    juce::Path cell;
    cell.addRoundedRectangle (0.5f, 0.5f, width, height, cellCorner, cellCorner,
                              ! (left || top), ! (right || top), ! (bottom || left), ! (right || bottom));

    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);

    g.setColour (button.getToggleState() ? on.brighter (0.1f) : off);
    g.fillPath (cell);

    g.setColour (off.darker (0.8f));
    g.strokePath (cell, juce::PathStrokeType (cellOutline));

    if (highlighted && button.isEnabled())
    {
        const auto centre = cell.getBounds().getCentre();
        cell.applyTransform (juce::AffineTransform::scale (highlightScale, highlightScale, centre.x, centre.y));
        g.setColour (on.brighter (0.5f));
        g.strokePath (cell, juce::PathStrokeType (1.0f));
    }
}
} // namespace QmStepCellFaces
