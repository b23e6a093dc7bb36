#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Read-out of the octave effect: the label's value as "+2 oct", "0 oct", "-1 oct".
class QmCLAF_OctLabel : public QmCLAF_Base
{
public:
    QmCLAF_OctLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_OctLabel)
};
