#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat dialog button: a plain fill, the on colour while held and darker under the pointer,
// with a SemiBold caption.
class QmCLAF_FlatButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
