#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rounded body of boxes and buttons whose corners stay square on chosen sides: the
// rectangle (0.5, 0.5, width - 1, height - 1), each corner rounded unless one of its two sides
// is squared. A body without area (width or height of 1 or less) is an empty path.
namespace QmRoundedBox
{
struct SquareSides
{
    bool left = false, right = false, top = false, bottom = false;
};

juce::Path inset (int width, int height, float cornerSize, SquareSides square);

// A button's body of corner size 4, square where the button joins a neighbour.
juce::Path forConnectedEdges (const juce::Button& button);
} // namespace QmRoundedBox
