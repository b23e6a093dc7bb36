#pragma once

#include "gui/seq/QmStepLedRow.h"

// The step light row of the "Acid" editor; the editor's ground shows through it.
class AcidSeq_StepLedPanel : public QmStepLedRow
{
public:
    explicit AcidSeq_StepLedPanel (const juce::Value& currentStep) : QmStepLedRow (currentStep, false) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_StepLedPanel)
};
