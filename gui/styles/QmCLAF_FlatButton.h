#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat text button: a plain fill in the button's colour (its on colour while on or
// pressed) with the text centred in the matching text colour. Shared through
// juce::SharedResourcePointer.
class QmCLAF_FlatButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
