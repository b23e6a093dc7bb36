#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A page switch: a tile that joins its connected neighbours, dark when off and filled in the
// on colour when on, with a SemiBold caption.
class QmCLAF_PageButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
