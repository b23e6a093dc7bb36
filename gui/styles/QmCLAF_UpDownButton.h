#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The drag handle of an effect panel: the four-way move arrows on a flat face, lit under the
// pointer.
class QmCLAF_UpDownButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
