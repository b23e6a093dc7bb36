#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the chance and velocity effects: "SemiBold" at 0.49 of the height.
class QmCLAF_TwoLinesLabel : public QmCLAF_Base
{
public:
    QmCLAF_TwoLinesLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TwoLinesLabel)
};
