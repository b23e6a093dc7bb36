#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The geometry both macro rows share: four units side by side, 1 unit apart and centred, and
// the faint frame around the row.
namespace QmMacroRowLayout
{
// The four unit rectangles of a row of the given size; the knob row starts one unit lower.
std::array<juce::Rectangle<int>, 4> unitBounds (int width, int height, bool knobRow);
// The row's frame: the outline of a rounded rectangle (corner 2) over the row, 2 wide.
juce::Path framePath (int width, int height);
} // namespace QmMacroRowLayout
