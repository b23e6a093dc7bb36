#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A label that shows the tape icon for the text "Tape" and nothing but its background for any
// other text. Nothing constructs it.
class QmCLAF_IconLabel : public QmCLAF_Base
{
public:
    QmCLAF_IconLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_IconLabel)
};
