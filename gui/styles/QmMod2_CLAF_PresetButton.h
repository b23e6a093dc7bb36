#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Preset-bar button of the envelope editors: a rounded outline that fills when pressed or on,
// with a light layer while highlighted; "<" and ">" as chevrons, any other text in "SemiBold".
class QmMod2_CLAF_PresetButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_PresetButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_PresetButton)
};
