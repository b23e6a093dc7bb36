#pragma once

#include "gui/styles/QmCLAF_Base.h"

// An on/off cell of the note echo's step row: a filled square when on, a one-pixel frame when
// off, both dimmed while the button is disabled. No text.
class QmCLAF_NoteEchoOnOffButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
