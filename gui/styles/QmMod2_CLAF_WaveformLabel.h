#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/icons/LfoWavePath.h"

// Waveform caption of the probability LFO's wave sliders: the picture of the LFO wave its text
// names ("Sin" to "Rnd", exactly; any other text shows "Sin") in a thin frame.
class QmMod2_CLAF_WaveformLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_WaveformLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    // The one shared set of wave pictures, held for the style's life.
    juce::SharedResourcePointer<LfoWavePath> wavePictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_WaveformLabel)
};
