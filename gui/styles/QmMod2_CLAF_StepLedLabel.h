#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Step lamp of the step-LFO editor: the label's background in a 1-pixel frame of its text
// colour; the panel sets the two colours, no text is shown.
class QmMod2_CLAF_StepLedLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_StepLedLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_StepLedLabel)
};
