#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A wave-probability bar of the probability LFO: a rounded well, lines at the bottom of the
// travel and at its top, a narrower bar up to the value and a thin frame.
class QmMod2_CLAF_ProbLFO_ProbSlider : public QmCLAF_Base
{
public:
    QmMod2_CLAF_ProbLFO_ProbSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_ProbLFO_ProbSlider)
};
