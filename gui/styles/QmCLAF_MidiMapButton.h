#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A button of the MIDI-map pages: a rounded outline that thickens under the pointer and fills
// while held; the caption's face and height come from "fontface" and "fontsize".
class QmCLAF_MidiMapButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
