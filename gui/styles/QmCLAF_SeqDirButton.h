#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A direction and option button: an outline that joins its connected neighbours, filled
// while on or held; "<" and ">" show as arrows, any other text as a SemiBold caption whose
// height the "fontsizefactor" property sets.
class QmCLAF_SeqDirButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
