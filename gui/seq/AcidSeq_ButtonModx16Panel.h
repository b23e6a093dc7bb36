#pragma once

#include "gui/seq/AcidSeq_ButtonModUnit.h"
#include "gui/seq/QmStepRowBase.h"

#include <array>

// The row of the "Acid" editor's 16 step modulation units, one in each step column. The units'
// slots stay with their step numbers when the editor shifts its steps.
//
// Message thread only.
class AcidSeq_ButtonModx16Panel : public QmStepRowBase
{
public:
    AcidSeq_ButtonModx16Panel();
    ~AcidSeq_ButtonModx16Panel() override;

    void colorMapping() override;

    AcidSeq_ButtonModUnit& getUnit (int step) { return units[(size_t) step]; }

private:
    void placeStep (int step, juce::Rectangle<int> column) override;

    std::array<AcidSeq_ButtonModUnit, numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_ButtonModx16Panel)
};
