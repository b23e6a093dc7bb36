#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The Acid octave selector: five cells for -2 to +2, the chosen one in the thumb colour, the
// others filled and outlined; a frame around all five while the pointer is over it.
class QmCLAF_OctSlider : public QmCLAF_Base
{
public:
    QmCLAF_OctSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_OctSlider)
};
