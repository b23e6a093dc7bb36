#pragma once

#include "gui/seq/AcidSeq_ButtonModUnit.h"
#include "gui/seq/QmStepCells.h"

#include <array>

// The row of the "Acid" editor's 16 step modulation units, one in each step column. The units'
// slots stay with their step numbers when the editor shifts its steps.
//
// Message thread only.
class AcidSeq_ButtonModx16Panel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSteps = QmStepCells::numSteps;

    AcidSeq_ButtonModx16Panel();
    ~AcidSeq_ButtonModx16Panel() override;

    void setBaseBoundsList (const juce::RectangleList<int>& columns);
    void calcGuiBaseStuff();
    void resized() override;
    void colorMapping() override;
    void paint (juce::Graphics& g) override;

    AcidSeq_ButtonModUnit& getUnit (int step) { return units[(size_t) step]; }

private:
    std::array<AcidSeq_ButtonModUnit, numSteps> units;
    juce::RectangleList<int> columnList, unitRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_ButtonModx16Panel)
};
