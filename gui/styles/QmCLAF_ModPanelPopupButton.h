#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The button that opens a modulation unit in its own window: a television set, on a
// translucent rounded plate while highlighted.
class QmCLAF_ModPanelPopupButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
