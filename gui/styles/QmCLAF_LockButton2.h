#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A padlock toggle: closed when on, open when off, on a flat face. The "reduce" property
// (a fraction of the icon area's height) adds a margin round the padlock.
class QmCLAF_LockButton2 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
