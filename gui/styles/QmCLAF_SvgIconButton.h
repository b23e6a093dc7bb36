#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A page selector drawn by number: the "iconindex" property picks camera (1), stopwatch (2),
// keys (3) or, for any other number, the pulse line; without the property only the face shows.
class QmCLAF_SvgIconButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
