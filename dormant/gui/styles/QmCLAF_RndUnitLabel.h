#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A random-unit caption: background, centred text taller than the label. Nothing constructs it.
class QmCLAF_RndUnitLabel : public QmCLAF_Base
{
public:
    QmCLAF_RndUnitLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_RndUnitLabel)
};
