#pragma once

#include "gui/seq/QmStepLedRow.h"

// The step light row of the "M5816" editor; it paints its own ground.
class M5816Seq_StepLedPanel : public QmStepLedRow
{
public:
    explicit M5816Seq_StepLedPanel (const juce::Value& currentStep) : QmStepLedRow (currentStep, true) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepLedPanel)
};
