#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A step-shift arrow: a bold chevron over the parent's own background, a grey frame under
// the pointer. The background operation draws the whole button.
class QmCLAF_FxArrowButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
