#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A power switch on a bevelled plate: a near-black rim, a face in the on or off colour with
// a light edge on its top and left.
class QmCLAF_PowerButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
