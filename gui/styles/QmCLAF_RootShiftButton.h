#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The root-shift toggle: a plain fill in the on or off colour, framed under the pointer, with
// a caption of up to two lines.
class QmCLAF_RootShiftButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
