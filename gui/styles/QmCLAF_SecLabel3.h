#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the Hexa number boxes and sliders: "SemiBold" at 0.8 of the height.
class QmCLAF_SecLabel3 : public QmCLAF_Base
{
public:
    QmCLAF_SecLabel3() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SecLabel3)
};
