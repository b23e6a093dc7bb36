#pragma once

#include "gui/seq/QmStepRowBase.h"
#include "gui/seq/Step16Seq_StepActUnit.h"

#include <array>

// The step-action row of the "Step16" editor: one action cell per step, inset one unit in its
// column. A shift moves each step's action together with its divide/repeat choice, as the
// other rows move their steps.
//
// Message thread only.
class Step16Seq_StepAct16Panel : public QmStepRowBase
{
public:
    Step16Seq_StepAct16Panel();
    ~Step16Seq_StepAct16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // 0 moves every step one place to the left, any other direction to the right.
    void stepShift (int direction);
    void colorMapping() override;

    Step16Seq_StepActUnit& getUnit (int step) { return units[(size_t) step]; }

private:
    void placeStep (int step, juce::Rectangle<int> column) override;

    std::array<Step16Seq_StepActUnit, numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepAct16Panel)
};
