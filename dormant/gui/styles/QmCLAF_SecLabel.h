#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A section caption: background, centred text at 0.85 of its height. Nothing constructs it.
class QmCLAF_SecLabel : public QmCLAF_Base
{
public:
    QmCLAF_SecLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SecLabel)
};
