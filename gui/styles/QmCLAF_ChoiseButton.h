#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A two-way selector: the "choice1" (off) and "choice2" (on) properties side by side, the
// selected one lit. "tri" and "rect" show a triangle peak and a square-wave period instead of text.
class QmCLAF_ChoiseButton : public QmCLAF_Base
{
public:
    QmCLAF_ChoiseButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // Refitted in place to each button's halves; fitting maps the path's current bounds, so
    // the pictures never drift whatever size the previous button had.
    juce::Path triangle, squareWave;
};
