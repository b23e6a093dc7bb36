#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The toggle for control by MIDI notes: a piano-key icon on a flat face; "reduce" adds a
// margin round the icon as for the padlock toggle.
class QmCLAF_MidiCtrlButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
