#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of effect parameters: "SemiBold" at 0.62 of the height.
class QmCLAF_NumbLabel : public QmCLAF_Base
{
public:
    QmCLAF_NumbLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NumbLabel)
};
