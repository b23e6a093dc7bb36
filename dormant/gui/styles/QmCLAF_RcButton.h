#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A raised key with its caption on it, lit while pressed. Nothing constructs it.
class QmCLAF_RcButton : public QmCLAF_Base
{
public:
    QmCLAF_RcButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    // The margin between the dark rim and the key: 8 % of the height, at least one pixel.
    static float rimInset (float height);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_RcButton)
};
