#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the button-mode unit: "SemiBold" at 0.83 of the height.
class QmCLAF_ButtonModLabel : public QmCLAF_Base
{
public:
    QmCLAF_ButtonModLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ButtonModLabel)
};
