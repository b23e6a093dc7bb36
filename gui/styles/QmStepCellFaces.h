#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the step-cell styles have in common: the colour of a cell's icon or caption, the area
// it sits in, and the rounded cell that joins its neighbours.
namespace QmStepCellFaces
{
// The fill of a cell: the on colour lifted by 0.1 while on, the off colour while off.
juce::Colour cellColour (const juce::Button&);

// textColourOnId while on; while off textColourOffId, lifted by 0.3 under the pointer; made to
// read on the ground (the cell's fill unless told otherwise) while enabled.
juce::Colour textColour (const juce::Button&);
juce::Colour textColour (const juce::Button&, juce::Colour ground);

// The button less 15 % of its width on the left and on the right, full height.
juce::Rectangle<int> textArea (const juce::Button&);

// A cell rounded (radius 2) only at the corners where the button has no connected
// neighbour: filled in the on colour lifted by 0.1 while on, the off colour while off,
// outlined 0.7 thick in the off colour darkened by 0.8, and, while enabled and highlighted,
// traced inside by a thin stroke in the on colour lifted by 0.5. A button without an inside
// (one pixel wide or high) gets no cell.
void joinedCell (juce::Graphics&, const juce::Button&, bool highlighted);
} // namespace QmStepCellFaces
