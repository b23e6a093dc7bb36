#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Power switch of the probability LFO: the power icon in the on text colour when on; the body
// looks the same on and off and is framed while highlighted.
class QmMod2_CLAF_PowerButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_PowerButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_PowerButton)
};
