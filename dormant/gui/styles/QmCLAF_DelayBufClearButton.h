/*
 * Declares a button style without state of its own, which replaces both paint steps of a JUCE text
 * button.
 */
#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A delay-buffer clear button showing an eraser. Nothing constructs it.
class QmCLAF_DelayBufClearButton : public QmCLAF_Base
{
public:
    QmCLAF_DelayBufClearButton() = default;

    // The highlight flag adds the border; the colour argument is unused, as colours are looked up
    // on the button.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_DelayBufClearButton)
};
