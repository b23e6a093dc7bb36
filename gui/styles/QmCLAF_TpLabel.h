#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Read-out of the transpose effect: the label's value as "+7 st", "0 st", "-12 st".
class QmCLAF_TpLabel : public QmCLAF_Base
{
public:
    QmCLAF_TpLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TpLabel)
};
