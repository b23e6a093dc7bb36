#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the step-input panel: "Regular" sized in points at the property "fontsize"
// (default 0.5) times the height.
class QmCLAF_StepRecLabel : public QmCLAF_Base
{
public:
    QmCLAF_StepRecLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_StepRecLabel)
};
