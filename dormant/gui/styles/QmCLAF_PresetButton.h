#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A preset bar button: the arrows, "Menu", "Undo" and "Redo" as icons, any other text
// as a caption; lit while pressed. Nothing constructs it.
class QmCLAF_PresetButton : public QmCLAF_Base
{
public:
    QmCLAF_PresetButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_PresetButton)
};
