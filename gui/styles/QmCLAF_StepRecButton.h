#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The step-input arm button: a caption above a frame that shows a waiting message while the
// button is on. The caption grows while the pointer is over it.
class QmCLAF_StepRecButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
