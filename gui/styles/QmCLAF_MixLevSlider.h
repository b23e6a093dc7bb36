#pragma once

#include "gui/styles/KnobPathHelper.h"
#include "gui/styles/QmCLAF_Base.h"

// The LFO unit's vertical level fader: a round track, a value line up to the thumb, a
// translucent box thumb, and corner brackets around the fader while the pointer is over it.
class QmCLAF_MixLevSlider : public QmCLAF_Base
{
public:
    QmCLAF_MixLevSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MixLevSlider)
};
