#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the Euclid track's modulation range: always the words "Mod Range", left-aligned,
// whatever the label holds.
class QmCLAF_EuclidModRangeLabel : public QmCLAF_Base
{
public:
    QmCLAF_EuclidModRangeLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_EuclidModRangeLabel)
};
