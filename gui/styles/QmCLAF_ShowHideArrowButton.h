#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The fold toggle of an effect panel header: a triangle pointing down while the panel is
// shown (toggled) and right while it is folded, lit under the pointer.
class QmCLAF_ShowHideArrowButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
