#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A Step16 pitch step: a rounded frame, a thumb bar at the value, and while enabled the two
// modulation marks ("Mod1" near the left edge, "Mod2" near the right) reaching from the thumb
// by the depth times the frame's height, stopped at the frame.
class QmCLAF_Step16StepSlider : public QmCLAF_Base
{
public:
    QmCLAF_Step16StepSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_Step16StepSlider)
};
