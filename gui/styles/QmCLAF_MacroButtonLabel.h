#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of macro buttons: "SemiBold" at 0.7 of the height in points.
class QmCLAF_MacroButtonLabel : public QmCLAF_Base
{
public:
    QmCLAF_MacroButtonLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MacroButtonLabel)
};
