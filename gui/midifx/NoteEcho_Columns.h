#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the note echo's three step rows share: eight controls, one per echo column.
namespace NoteEcho_Columns
{
// Control k at the x of column k (0 when the list is shorter), the width of the first
// column (0 for an empty list) and the row's full height.
template <typename Controls>
void place (Controls& controls, const juce::RectangleList<int>& columns, int height)
{
    const int n = columns.getNumRectangles();
    const int w = n > 0 ? columns.getRectangle (0).getWidth() : 0;

    for (int k = 0; k < (int) controls.size(); ++k)
        controls[(size_t) k].setBounds (k < n ? columns.getRectangle (k).getX() : 0, 0, w, height);
}

// Columns 1..n enabled, the rest disabled.
template <typename Controls>
void enableFirst (Controls& controls, int n)
{
    for (int k = 0; k < (int) controls.size(); ++k)
        controls[(size_t) k].setEnabled (k < n);
}
} // namespace NoteEcho_Columns
