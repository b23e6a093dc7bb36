#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A sequencer-mode selector button: a rounded tile with a dark rim and a vertical gradient,
// on a ground coloured by the "bgcolor" property, with a SemiBold caption.
class QmCLAF_SeqModeButton2 : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
