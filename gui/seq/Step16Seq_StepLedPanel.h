#pragma once

#include "gui/seq/QmStepLedRow.h"

// The step light row of the "Step16" editor; it paints its own ground.
class Step16Seq_StepLedPanel : public QmStepLedRow
{
public:
    explicit Step16Seq_StepLedPanel (const juce::Value& currentStep) : QmStepLedRow (currentStep, true) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepLedPanel)
};
