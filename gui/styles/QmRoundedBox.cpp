/*
 * Builds the outline as a path for callers to fill or stroke. A button's connected edges become
 * the squared sides, so both functions share one corner rule.
 */
#include "gui/styles/QmRoundedBox.h"

namespace QmRoundedBox
{
juce::Path inset (int width, int height, float cornerSize, SquareSides square)
{
    juce::Path p;

    // The flags run top left, top right, bottom left, bottom right; squaring left alone therefore
    // squares both left corners.
    if (width - 1 > 0 && height - 1 > 0)
        p.addRoundedRectangle (0.5f, 0.5f, (float) (width - 1), (float) (height - 1), cornerSize, cornerSize,
                               ! (square.left || square.top), ! (square.right || square.top),
                               ! (square.left || square.bottom), ! (square.right || square.bottom));
    return p;
}

juce::Path forConnectedEdges (const juce::Button& button)
{
    return inset (button.getWidth(), button.getHeight(), 4.0f,
                  { button.isConnectedOnLeft(), button.isConnectedOnRight(), button.isConnectedOnTop(),
                    button.isConnectedOnBottom() });
}
} // namespace QmRoundedBox
