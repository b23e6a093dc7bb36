#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Step number of the Dark step units (drawn as QmCLAF_ParamLabel).
class QmCLAF_StepLabel : public QmCLAF_Base
{
public:
    QmCLAF_StepLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_StepLabel)
};
