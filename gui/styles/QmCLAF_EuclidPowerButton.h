#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A power switch: the power symbol on a flat face, framed in the on text colour while
// highlighted.
class QmCLAF_EuclidPowerButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
