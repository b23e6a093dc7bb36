#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A note toggle of the key-toggle scale editor: a rounded cell, filled while the note is in
// the scale (or held), with the note name in its middle.
class QmCLAF_ScaleNoteButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
