#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption under an LFO slider: "SemiBold" at 1.05 of the height, always centred, dimmed to
// 0.35 while the label is disabled.
class QmCLAF_SliderLabel : public QmCLAF_Base
{
public:
    QmCLAF_SliderLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SliderLabel)
};
