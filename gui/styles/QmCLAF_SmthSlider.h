#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The LFO unit's smoothing box: the caption "Smooth :" at the top left and the zero-padded
// percentage ("005 %") at the bottom right, lit faintly on hover. It has no disabled look.
class QmCLAF_SmthSlider : public QmCLAF_Base
{
public:
    QmCLAF_SmthSlider();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SmthSlider)
};
