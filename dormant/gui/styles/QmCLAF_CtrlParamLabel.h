#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A control's parameter caption, following the label's justification. Nothing constructs it.
class QmCLAF_CtrlParamLabel : public QmCLAF_Base
{
public:
    QmCLAF_CtrlParamLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_CtrlParamLabel)
};
