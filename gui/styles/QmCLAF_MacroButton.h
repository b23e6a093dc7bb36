#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A macro button: a rounded face, filled when on and outlined faintly when off, framed under
// the pointer. Its text is never drawn.
class QmCLAF_MacroButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
