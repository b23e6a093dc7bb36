#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The restart and resync buttons: drawn as QmCLAF_SeqDirButton, but lit by the toggle state
// alone, so holding the mouse down does not light them.
class QmCLAF_ReButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
