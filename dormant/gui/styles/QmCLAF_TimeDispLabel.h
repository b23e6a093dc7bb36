#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A time read-out over whatever lies behind it: no background. Nothing constructs it.
class QmCLAF_TimeDispLabel : public QmCLAF_Base
{
public:
    QmCLAF_TimeDispLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TimeDispLabel)
};
