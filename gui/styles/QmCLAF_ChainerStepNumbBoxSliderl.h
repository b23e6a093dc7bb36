#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The step boxes of the snapshot chainer: the slot number 1 to 12 in a tag pointing right,
// whose outline thickens on hover; a disabled box shows only a faint tag.
class QmCLAF_ChainerStepNumbBoxSliderl : public QmCLAF_Base
{
public:
    QmCLAF_ChainerStepNumbBoxSliderl();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    // In a design box 100 wide and 60 high; each box strokes its own stretched copy, so no
    // box's size reaches the next one.
    juce::Path tag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ChainerStepNumbBoxSliderl)
};
