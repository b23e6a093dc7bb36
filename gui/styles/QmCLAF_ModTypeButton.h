#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A modulator-type selector button: one cell of a joined strip, outlined, filled only when
// selected.
class QmCLAF_ModTypeButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
