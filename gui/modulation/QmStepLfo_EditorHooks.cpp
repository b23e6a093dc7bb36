#include "gui/modulation/QmStepLfo_EditorHooks.h"

QmStepLfo_EditorHooks* QmStepLfo_EditorHooks::find (const juce::Component& c)
{
    return c.findParentComponentOfClass<QmStepLfo_EditorHooks>();
}

bool QmStepLfo_EditorHooks::alignCells (const juce::Component& row, juce::RectangleList<int>& cells)
{
    const auto* editor = find (row);

    if (editor == nullptr)
        return false;

    // Cells must stay separate even where they touch or overlap, one per step.
    cells.clear();

    for (const auto& r : editor->getBaseRectList())
        cells.addWithoutMerging ({ r.getX(), r.getY(), r.getWidth(), juce::jmax (0, row.getHeight()) });

    return true;
}
