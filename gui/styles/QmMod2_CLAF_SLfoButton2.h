#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/icons/LfoWavePath.h"

// Wave button of the step-LFO's drag-and-drop wave selector: a rounded body with the picture
// of the wave its text names ("Sin" to "Bias", exactly; any other text shows none) and a
// four-way arrow mark in its right third. The chosen wave (toggle on) is filled in the "on"
// colour with its picture in the on-text colour; the others are outlined on the body with
// their picture in the text colour. Hovering brightens either.
class QmMod2_CLAF_SLfoButton2 : public QmCLAF_Base
{
public:
    QmMod2_CLAF_SLfoButton2() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // The one shared set of wave pictures, held for the style's life.
    juce::SharedResourcePointer<LfoWavePath> wavePictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_SLfoButton2)
};
