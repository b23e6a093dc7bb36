#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A bar of the Hexa multi-slider: a faint column and a bar up to the value with rounded top
// corners, both in the thumb colour.
class QmCLAF_ProbLFO_ProbSlider : public QmCLAF_Base
{
public:
    QmCLAF_ProbLFO_ProbSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ProbLFO_ProbSlider)
};
