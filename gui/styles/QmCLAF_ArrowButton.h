#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A preset arrow: a tall chevron on a flat face, a one-pixel frame under the pointer.
class QmCLAF_ArrowButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
