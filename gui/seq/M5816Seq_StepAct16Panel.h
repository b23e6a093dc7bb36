#pragma once

#include "gui/seq/M5816Seq_StepActUnit.h"
#include "gui/seq/QmStepRowBase.h"

#include <array>

// The sub-step row of the "M5816" editor: one sub-step cell per step, each inset one unit in
// its column. A shift moves every step's whole sub-step state (count, on/offs, connects).
//
// Message thread only.
class M5816Seq_StepAct16Panel : public QmStepRowBase
{
public:
    M5816Seq_StepAct16Panel();
    ~M5816Seq_StepAct16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // 0 moves every state one step to the left, any other direction to the right.
    void stepShift (int direction);
    void colorMapping() override;

    M5816Seq_StepActUnit& getUnit (int step) { return *units[(size_t) step]; }

private:
    void placeStep (int step, juce::Rectangle<int> column) override;

    std::array<std::unique_ptr<M5816Seq_StepActUnit>, numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepAct16Panel)
};
