/*
 * Gives step cells their colours, text area and body. cellColour decides the fill for joinedCell
 * and is also the default ground that textColour makes the caption readable against, so a change
 * to it moves both together. Only the toggle state selects the fill; holding the button down does
 * not.
 */
#include "gui/styles/QmStepCellFaces.h"

#include "gui/base/QmReadableColour.h"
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

juce::Colour cellColour (const juce::Button& button)
{
    return button.getToggleState() ? QmButtonFaces::onColour (button).brighter (0.1f) : QmButtonFaces::offColour (button);
}

juce::Colour textColour (const juce::Button& button)
{
    return textColour (button, cellColour (button));
}

juce::Colour textColour (const juce::Button& button, juce::Colour ground)
{
    const auto caption = QmButtonFaces::captionColour (button, button.getToggleState(), 0.3f);
    // A disabled button keeps its caption colour unadjusted, so the contrast step cannot undo a
    // dimmed look.
    return button.isEnabled() ? QmReadableColour::readableOn (caption, ground) : caption;
}

juce::Rectangle<int> textArea (const juce::Button& button)
{
    auto bounds = button.getLocalBounds();
    // The cast drops the fraction: a button 50 wide gives 7.5, so 7 a side and 36 left.
    const auto margin = (int) (textSideMargin * (float) bounds.getWidth());
    return bounds.reduced (margin, 0);
}

void joinedCell (juce::Graphics& g, const juce::Button& button, bool highlighted)
{
    auto cell = QmButtonFaces::edgeAwareOutline (button, cellCorner);

    if (cell.isEmpty())
        return;

    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);

    g.setColour (cellColour (button));
    g.fillPath (cell);

    g.setColour (off.darker (0.8f));
    g.strokePath (cell, juce::PathStrokeType (cellOutline));

    if (highlighted && button.isEnabled())
    {
        const auto centre = cell.getBounds().getCentre();
        // Shrinks the path itself, so the fill and outline must already be drawn.
        cell.applyTransform (juce::AffineTransform::scale (highlightScale, highlightScale, centre.x, centre.y));
        g.setColour (on.brighter (0.5f));
        g.strokePath (cell, juce::PathStrokeType (1.0f));
    }
}
} // namespace QmStepCellFaces
