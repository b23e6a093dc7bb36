#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>

// The 16 step columns that a grid editor hands to each of its rows, and the one-step rotation
// all rows share, so every row of an editor stands in the same columns and turns the same way.
namespace QmStepCells
{
inline constexpr int numSteps = 16;

// Column j of a row: the x of cell j, the width of the first cell, the row's full height.
// Missing cells give no column (a list holds no empty rectangles).
juce::RectangleList<int> fullHeightColumns (const juce::RectangleList<int>& cells, int height);

// Whether two lists hold the same rectangles in the same order.
bool sameCells (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b);

// Cell j of the list, or an empty rectangle when the list holds fewer cells.
juce::Rectangle<int> cellAt (const juce::RectangleList<int>& cells, int j);

// Moves every step one place: direction 0 to the left (step 1 takes step 2's entry and step 16
// the old first one), any other direction to the right.
template <typename T>
void rotateOne (std::array<T, numSteps>& steps, int direction)
{
    if (direction == 0)
        std::rotate (steps.begin(), steps.begin() + 1, steps.end());
    else
        std::rotate (steps.begin(), steps.end() - 1, steps.end());
}

// Reads the 16 steps, turns them one place and writes them back in step order.
template <typename T, typename Read, typename Write>
void shiftSteps (int direction, Read&& read, Write&& write)
{
    std::array<T, numSteps> buffer {};

    for (int j = 0; j < numSteps; ++j)
        buffer[(size_t) j] = read (j);

    rotateOne (buffer, direction);

    for (int j = 0; j < numSteps; ++j)
        write (j, buffer[(size_t) j]);
}
} // namespace QmStepCells
