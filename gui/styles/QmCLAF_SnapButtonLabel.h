#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of snapshot buttons: "Medium" at 0.7 of the height in points.
class QmCLAF_SnapButtonLabel : public QmCLAF_Base
{
public:
    QmCLAF_SnapButtonLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SnapButtonLabel)
};
