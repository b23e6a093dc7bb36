#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A delay-mode caption in the bold face, following the label's justification. Nothing constructs it.
class QmCLAF_DelayModeSecLabel : public QmCLAF_Base
{
public:
    QmCLAF_DelayModeSecLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_DelayModeSecLabel)
};
