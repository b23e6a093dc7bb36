#pragma once

#include "gui/icons/LfoWavePath.h"
#include "gui/styles/QmCLAF_Base.h"

// A step of the step LFO: its level drawn as the filled shape of its wave (the text-value
// suffix "0" to "12" names the wave), or a line along the bottom at level 0; a step without a
// suffix shows its background only.
class QmMod2_CLAF_WaveSlider : public QmCLAF_Base
{
public:
    QmMod2_CLAF_WaveSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    // The step draws everything in drawLinearSlider.
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    // The one shared set of wave pictures, held for the style's life.
    juce::SharedResourcePointer<LfoWavePath> wavePictures;
    // The suffixes that select a step shape, position = shape.
    const juce::StringArray waveKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_WaveSlider)
};
