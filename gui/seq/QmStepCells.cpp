/*
 * Turns an editor's cells into the full-height columns of a row, and compares cell lists so that a
 * row can tell whether it needs a new layout.
 */
#include "gui/seq/QmStepCells.h"

juce::RectangleList<int> QmStepCells::fullHeightColumns (const juce::RectangleList<int>& cells, int height)
{
    juce::RectangleList<int> columns;
    const int width = cells.isEmpty() ? 0 : cells.getRectangle (0).getWidth();

    // Cells after the 16th are ignored. A height of 0 makes each rectangle empty, so the result
    // holds no columns.
    for (int j = 0; j < juce::jmin (numSteps, cells.getNumRectangles()); ++j)
        columns.add ({ cells.getRectangle (j).getX(), 0, width, juce::jmax (0, height) });

    return columns;
}

juce::Rectangle<int> QmStepCells::cellAt (const juce::RectangleList<int>& cells, int j)
{
    return j >= 0 && j < cells.getNumRectangles() ? cells.getRectangle (j) : juce::Rectangle<int>();
}

bool QmStepCells::sameCells (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    if (&a == &b)
        return true;

    if (a.getNumRectangles() != b.getNumRectangles())
        return false;

    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle (i) != b.getRectangle (i))
            return false;

    return true;
}
