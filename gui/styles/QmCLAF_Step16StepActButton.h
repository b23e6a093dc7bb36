#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A step-action cell of the "Step16" mode: the joined cell of the "Dark" step buttons without
// their backdrop fill, showing the action's symbol ("x1", "<", "S<", "M<", "R<") or its text.
class QmCLAF_Step16StepActButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
