/*
 * Overrides both paint passes of a text button, so an icon stands for its caption.
 */
#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The tempo-sync toggle: a metronome on a flat face.
class QmCLAF_SyncButton : public QmCLAF_Base
{
public:
    // The colour handed in and the down flag have no effect on the picture.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
