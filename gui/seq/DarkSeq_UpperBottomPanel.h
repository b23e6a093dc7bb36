#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/DarkSeq_RndPanel.h"
#include "gui/seq/DarkSeq_StepUnit.h"

#include <array>

// One row of the Dark editor: its randomise column at the left and eight steps (1 to 8 in the
// upper row, 9 to 16 in the bottom row).
//
// Message thread only.
class DarkSeq_UpperBottomPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numUnits = 8;

    explicit DarkSeq_UpperBottomPanel (bool upperRow);

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    DarkSeq_StepUnit& getUnit (int j) { return units[(size_t) j]; }
    DarkSeq_RndPanel& getRndPanel() { return rndPanel; }

private:
    std::array<DarkSeq_StepUnit, numUnits> units;
    DarkSeq_RndPanel rndPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_UpperBottomPanel)
};
