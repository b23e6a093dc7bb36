#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The recorder's record toggle: a dot in a rounded frame, filled while recording, a ring
// while not.
class QmCLAF_RecButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
