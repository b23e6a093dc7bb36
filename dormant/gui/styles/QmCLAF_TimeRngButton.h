#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A time-range selector cell, rounded only where it has no neighbour; "Vintage" and
// "Modern" are set smaller. Nothing constructs it.
class QmCLAF_TimeRngButton : public QmCLAF_Base
{
public:
    QmCLAF_TimeRngButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TimeRngButton)
};
