#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Menu button of the step-LFO editor: three bars stretched over the middle 0.8 of the button,
// in the on text colour while pressed; framed while highlighted.
class QmMod2_CLAF_MenuButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_MenuButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_MenuButton)
};
