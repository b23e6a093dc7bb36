#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The skip-mode switch of the "Step16" mode: the caption "Step Skip" over two stacked halves,
// "Mode1" selected while off and "Mode2" while on.
class QmCLAF_Step16SkipModeButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
