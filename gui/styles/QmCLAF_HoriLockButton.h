#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A row lock of the randomise panels: an open padlock when off; when on, a dark closed
// padlock on a lit plate.
class QmCLAF_HoriLockButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
