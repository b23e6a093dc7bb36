#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A keyboard-key cell whose ground and caption come from properties ("bgcolor",
// "fontsize", "dispnote"): the caption sits in a square at the bottom of a tall key.
class QmCLAF_ScaleKeyButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
