#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The second face of a modulatable number box: a rounded face in the outline colour with the
// slider's own text; darker and framed on hover, darker still and without text when disabled.
class QmCLAF_MinMaxNumbBoxSlider : public QmCLAF_Base
{
public:
    QmCLAF_MinMaxNumbBoxSlider();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MinMaxNumbBoxSlider)
};
