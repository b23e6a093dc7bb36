#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Text of several lines (step input, MIDI map help): wrapped at word boundaries within the
// label's width, left-aligned, first baseline at 0.31 of the height; typeface "fontface"
// (default "Medium") at "fontsize" (default 0.9) of the height.
class QmCLAF_MultilineLabel : public QmCLAF_Base
{
public:
    QmCLAF_MultilineLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MultilineLabel)
};
