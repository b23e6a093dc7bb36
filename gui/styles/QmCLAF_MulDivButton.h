#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The divide/repeat switch of a step action: "DIV" on the left, "MUL" on the right, the
// selected word lit. An odd width leaves the last pixel column to the panel.
class QmCLAF_MulDivButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
