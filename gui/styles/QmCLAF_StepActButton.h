#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A cell of the step-action pop-up: the power symbol for the text "onoff", otherwise a plug
// joined to its socket when on and parted from it when off.
class QmCLAF_StepActButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
