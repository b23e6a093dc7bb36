#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A randomise ("R": a die) or clear (any other text: an eraser) button, lit while held.
class QmCLAF_RcButton2 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
