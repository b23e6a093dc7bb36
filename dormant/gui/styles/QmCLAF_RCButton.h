#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A randomise button showing a die; framed in the on colour under the pointer. Nothing
// constructs it.
class QmCLAF_RCButton : public QmCLAF_Base
{
public:
    QmCLAF_RCButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_RCButton)
};
