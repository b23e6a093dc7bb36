#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A rounded toggle showing an icon for "Sync", "PingPong" and "Unlink", the word for
// "Inv", and nothing for other texts. Nothing constructs it.
class QmCLAF_SvgButton : public QmCLAF_Base
{
public:
    QmCLAF_SvgButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SvgButton)
};
