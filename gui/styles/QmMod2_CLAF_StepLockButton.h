#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/QmMod2StepTag.h"

// Lock cell of a step-LFO step: the bevelled tag, filled with the closed padlock when locked,
// a faint outline with the open padlock when not; a rounded frame while highlighted.
class QmMod2_CLAF_StepLockButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_StepLockButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    
    // The cell never shows its text.
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    QmMod2StepTag tag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_StepLockButton)
};
