#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The mouse-wheel snap button: the tile and rim of QmCLAF_DirButton without the layer colour
// and without icons, with a wider hover ring.
class QmCLAF_MwSnapButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
