#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A step of a 16-step row: a rounded cell whose side margins follow its height, and the
// row's symbol chosen by the button text ("OnOff", "Acc", "Slide", "Skip", "Lock"; any other text
// shows the bare cell). A "Lock" cell shows only its padlock until it is on or highlighted.
class QmCLAF_StepButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
