#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Option toggle of the envelope and sample-and-hold editors: a rounded body in the on colour
// when on (more saturated with keyboard focus, half transparent when disabled, contrasting while
// pressed), outlined while highlighted; "Sync", "Phi", "Exp" and "Sat" show an icon, any other
// text the word in "Bold".
class QmMod2_CLAF_FlatButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_FlatButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_FlatButton)
};
