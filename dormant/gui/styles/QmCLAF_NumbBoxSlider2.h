#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A bare number box: the value in whole percent, three digits ("007"). Nothing constructs it.
class QmCLAF_NumbBoxSlider2 : public QmCLAF_Base
{
public:
    QmCLAF_NumbBoxSlider2() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static juce::String valueText (double value);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NumbBoxSlider2)
};
