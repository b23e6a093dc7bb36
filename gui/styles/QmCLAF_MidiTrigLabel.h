#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the MIDI map and trigger pages: "Regular" at 0.85 of the height in points.
class QmCLAF_MidiTrigLabel : public QmCLAF_Base
{
public:
    QmCLAF_MidiTrigLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MidiTrigLabel)
};
