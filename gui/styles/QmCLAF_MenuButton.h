#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A menu button: three bars on a flat face, a light frame while highlighted.
//
// The background works out the face's inner area and the text operation, which the framework
// calls right after it for the same button, draws the bars into it; nothing of one button's
// paint is read by the next.
class QmCLAF_MenuButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // Written by the background, read by the text operation of the same button.
    juce::Rectangle<float> frame, area;
};
