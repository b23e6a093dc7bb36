#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The sequencer-mode selector button of the mode panel: a filled rounded tile when selected,
// a thin rounded outline under the pointer, nothing more at rest; SemiBold caption.
class QmCLAF_SeqModeButton3 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
