#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The buttons of the key-toggle scale editor: a tile on a property-coloured ground ("bgcolor",
// "bglayercolor") with a thin rim ("outlinecolor"); arrows and the menu icon for "<", ">"
// and, with "svgflag" 1, "Menu"; otherwise a Medium caption. Disabled, only the rim shows.
class QmCLAF_DirButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
