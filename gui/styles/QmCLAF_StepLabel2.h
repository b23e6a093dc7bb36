#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Step caption of the Dark randomiser: "SemiBold" through the base text routine, at the
// height factor of the property "fontsize" (default 0.9).
class QmCLAF_StepLabel2 : public QmCLAF_Base
{
public:
    QmCLAF_StepLabel2() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_StepLabel2)
};
