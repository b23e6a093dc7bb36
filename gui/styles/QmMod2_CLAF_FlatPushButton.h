#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Push button of the preset and randomise bars: a frame in the on colour (faint at rest,
// full while highlighted) that fills while pressed; "<" and ">" as chevrons, any other text as
// a word in "Bold".
class QmMod2_CLAF_FlatPushButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_FlatPushButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_FlatPushButton)
};
