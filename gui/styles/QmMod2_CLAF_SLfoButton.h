#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/icons/LfoWavePath.h"

// Wave button of the step-LFO's pop-up wave chooser: a rounded body, filled when on, showing
// the picture of the wave its text names ("Sin" to "Bias", exactly) or the word "Lock"; any
// other text shows no picture.
class QmMod2_CLAF_SLfoButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_SLfoButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // The one shared set of wave pictures, held for the style's life.
    juce::SharedResourcePointer<LfoWavePath> wavePictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_SLfoButton)
};
