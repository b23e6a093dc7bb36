#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// A vertical level slider: a round-ended track, the level up to a flat dark-rimmed thumb, and
// bracket corners under the pointer. Nothing constructs it.
class QmCLAF_MixLevSlider2 : public QmCLAF_Base
{
public:
    QmCLAF_MixLevSlider2() = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MixLevSlider2)
};
