/*
 * Gives each step of a row its column: a changed cell list or a new size leads to resized, which
 * rebuilds the columns before it calls placeStep for all 16 steps.
 */
#include "gui/seq/QmStepRowBase.h"

void QmStepRowBase::setBaseBoundsList (const juce::RectangleList<int>& cells)
{
    // An unchanged list costs no new layout.
    if (QmStepCells::sameCells (cells, cellList))
        return;

    cellList = cells;
    resized();
}

void QmStepRowBase::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    columnList = QmStepCells::fullHeightColumns (cellList, getHeight());
}

void QmStepRowBase::resized()
{
    calcGuiBaseStuff();

    for (int j = 0; j < numSteps; ++j)
        placeStep (j, QmStepCells::cellAt (columnList, j));
}

void QmStepRowBase::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}
