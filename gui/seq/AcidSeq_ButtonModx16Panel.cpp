#include "gui/seq/AcidSeq_ButtonModx16Panel.h"

AcidSeq_ButtonModx16Panel::AcidSeq_ButtonModx16Panel()
{
    for (auto& unit : units)
        addAndMakeVisible (unit);
}

AcidSeq_ButtonModx16Panel::~AcidSeq_ButtonModx16Panel() = default;

void AcidSeq_ButtonModx16Panel::setBaseBoundsList (const juce::RectangleList<int>& columns)
{
    if (QmStepCells::sameCells (columns, columnList))
        return;

    // A new column list lays the row out again even when its own bounds stay the same.
    columnList = columns;
    resized();
}

void AcidSeq_ButtonModx16Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    unitRects = QmStepCells::fullHeightColumns (columnList, getHeight());
}

void AcidSeq_ButtonModx16Panel::resized()
{
    calcGuiBaseStuff();

    for (int j = 0; j < numSteps; ++j)
        units[(size_t) j].setBounds (QmStepCells::cellAt (unitRects, j));
}

void AcidSeq_ButtonModx16Panel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto& unit : units)
    {
        unit.colorIndex = colorIndex;
        unit.colorMapping();
    }

    repaint();
}

void AcidSeq_ButtonModx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}
