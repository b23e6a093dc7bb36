#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A step button of the "Dark" mode: a cell rounded only where it has no connected neighbour,
// on the "bgcolor" property's fill (default 0xff202020), with the button text as caption.
class QmCLAF_StepButton2 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
