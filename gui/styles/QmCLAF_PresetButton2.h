#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The menu-bar button: a tile with a dark rim on a ground coloured by "bgcolor"; seven
// texts ("<", ">", "Undo", "Redo", "Menu", "Bottom", "StepRec") show as icons, any other
// as a Medium caption. While toggled, icon and caption take "svgoncolor"; disabled, they fade.
class QmCLAF_PresetButton2 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
