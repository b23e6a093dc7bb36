/*
 * Draws one toggle button as two side-by-side cells. cellOutlines computes both shapes from the
 * size alone; the background pass fills or strokes them, and digitCells turns the same shapes into
 * whole-pixel rectangles for the text pass, so digits and cells stay aligned. Both passes read the
 * toggle state to tell which cell is selected.
 */
#include "gui/styles/QmMod2_CLAF_StepRateModeButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/styles/QmStyleFont.h"

namespace
{
// The cells' outlines: "1" with its left corners rounded, "2" with its right ones.
std::pair<juce::Path, juce::Path> cellOutlines (int width, int height)
{
    const auto half = 0.5f * (float) width;
    // At 40 by 20 both cells are 19 by 19, the first from x 0.5 to 19.5 and the second from 20 to
    // 39.
    const auto cw = half - 1.0f, ch = (float) height - 1.0f;
    std::pair<juce::Path, juce::Path> cells;

    // Both cells are added together or not at all; a width of 2 or a height of 1 leaves both
    // empty.
    if (cw > 0.0f && ch > 0.0f)
    {
        cells.first.addRoundedRectangle (0.5f, 0.5f, cw, ch, 4.0f, 4.0f, true, false, true, false);
        cells.second.addRoundedRectangle (half, 0.5f, cw, ch, 4.0f, 4.0f, false, true, false, true);
    }
    return cells;
}

juce::Rectangle<int> digitArea (const juce::Path& cell)
{
    if (cell.isEmpty())
        return {};

    const auto b = cell.getBounds();
    juce::Rectangle<int> area (juce::roundToInt (b.getX()), juce::roundToInt (b.getY()), juce::roundToInt (b.getWidth()),
                               juce::roundToInt (b.getHeight()));
    // Dropping the top row shifts the centred digit slightly down, and a cell 1 pixel high is left
    // with no digit area.
    area.removeFromTop (1);
    return area;
}
} // namespace

std::pair<juce::Rectangle<int>, juce::Rectangle<int>> QmMod2_CLAF_StepRateModeButton::digitCells (int width, int height)
{
    const auto cells = cellOutlines (width, height);
    return { digitArea (cells.first), digitArea (cells.second) };
}

void QmMod2_CLAF_StepRateModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto [one, two] = cellOutlines (button.getWidth(), button.getHeight());
    // Testing one cell is enough, because the two are empty together.
    if (one.isEmpty())
        return;

    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    const auto frame = button.isMouseOver (false) ? on : QmMod2Drawing::colour (button, juce::TextButton::buttonColourId);
    const auto twoSelected = button.getToggleState();

    g.setColour (on);
    g.fillPath (twoSelected ? two : one);
    g.setColour (frame);
    // The unselected cell takes the button colour, or the on colour on hover.
    g.strokePath (twoSelected ? one : two, juce::PathStrokeType (1.0f));
}

void QmMod2_CLAF_StepRateModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto [one, two] = digitCells (button.getWidth(), button.getHeight());
    if (one.isEmpty())
        return;

    const auto onText = QmMod2Drawing::colour (button, juce::TextButton::textColourOnId);
    const auto offText = QmMod2Drawing::colour (button, juce::TextButton::textColourOffId);
    const auto twoSelected = button.getToggleState();

    // Both cells have the same height, so one font serves both digits; a digit area 18 high gives
    // 15.3, cut to 15 points.
    g.setFont (QmStyleFont::points ("Bold", (float) (int) (0.85f * (float) one.getHeight())));
    g.setColour (twoSelected ? offText : onText);
    g.drawFittedText ("1", one, juce::Justification::centred, 1, 0.3f);
    g.setColour (twoSelected ? onText : offText);
    g.drawFittedText ("2", two, juce::Justification::centred, 1, 0.3f);
}
