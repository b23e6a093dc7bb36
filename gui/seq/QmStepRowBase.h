#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmStepCells.h"

// Base of the rows of a grid editor: the 16 step cells the editor hands down (only their x
// and the first one's width count), a layout that gives each step its full-height column, and
// a ground in the row's base colour. A row places its step controls in placeStep, or lays
// itself out on its own by overriding resized.
//
// Message thread only.
class QmStepRowBase : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSteps = QmStepCells::numSteps;

    // The editor calls it before it sets the row's bounds; a new list lays the row out again
    // even when its bounds stay the same.
    void setBaseBoundsList (const juce::RectangleList<int>& cells);
    const juce::RectangleList<int>& getBaseBoundsList() const noexcept { return cellList; }

    // Stores the bounds and the 16 full-height columns.
    void calcGuiBaseStuff();
    void resized() override;
    void paint (juce::Graphics& g) override;

protected:
    QmStepRowBase() = default;

    // Puts step j's control into its column (empty when the step has no cell).
    virtual void placeStep (int, juce::Rectangle<int>) {}

    juce::RectangleList<int> cellList, columnList;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepRowBase)
};
