#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Parameter caption of the control panels (drawn as QmCLAF_StepLabel).
class QmCLAF_ParamLabel : public QmCLAF_Base
{
public:
    QmCLAF_ParamLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ParamLabel)
};
