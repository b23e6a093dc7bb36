#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The relative-pitch toggle of a Euclid track: a rounded plate, solid when on and faint when
// off, always reading "Relative" whatever the button's text.
class QmCLAF_PitchRelativeButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
