#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The enlarge/shrink toggle: a rounded frame round two arrows pointing out (off) or in (on).
class QmCLAF_FulMinButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
