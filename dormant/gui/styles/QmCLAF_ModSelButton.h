#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The unit buttons of the older modulation-unit selector: rounded where they have no
// neighbour, lit while on or pressed. Held, shared, by the kept modulation main panels.
class QmCLAF_ModSelButton : public QmCLAF_Base
{
public:
    QmCLAF_ModSelButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ModSelButton)
};
