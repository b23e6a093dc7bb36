#pragma once

#include "gui/icons/LfoWavePath.h"
#include "gui/styles/QmCLAF_Base.h"

// A cell of the LFO wave selector: the stroked picture of the wave its text names ("Sin" for
// an unknown text) in an outline that joins its connected neighbours.
//
// The picture's stroke thickens with the button's height. The text operation works it out
// from its own button rather than taking it over from the background call, so one button's
// width never reaches another's picture.
class QmCLAF_WaveformButton : public QmCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::SharedResourcePointer<LfoWavePath> wavePictures;

    // In the order of their pictures.
    const juce::StringArray& waveNames = LfoWavePath::waveNames();
};
