#pragma once

#include "gui/styles/QmCLAF_Base.h"

// An LFO option toggle: the option's icon ("Sync", "Phi", "Exp", "Sat", "SC") in a
// rounded frame, filled when on. "----" and unknown texts show the frame alone; disabled, the
// icon goes.
class QmCLAF_LfoButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
