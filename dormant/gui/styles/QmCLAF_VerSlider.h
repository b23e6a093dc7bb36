#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A vertical slider with a round thumb kept inside 7 % of either end. Named "balance", the
// level runs from the middle and the ends are marked "1" and "2". Nothing constructs it.
class QmCLAF_VerSlider : public QmCLAF_Base
{
public:
    QmCLAF_VerSlider() = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // Where the thumb is drawn for a slider position in pixels.
    static float thumbY (float sliderPos, float height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_VerSlider)
};
