#pragma once

#include "gui/styles/QmCLAF_Base.h"

// One bar of the note echo's multi-slider: a faint column, a bar with a vertical gradient up to
// the value and a bright edge at the value; fainter when disabled, framed under the pointer.
class QmCLAF_MSlider : public QmCLAF_Base
{
public:
    QmCLAF_MSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MSlider)
};
