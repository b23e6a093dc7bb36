#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A delay-mix number box: the value in whole percent, three digits and " %", at the top left. Nothing constructs it.
class QmCLAF_DelayMixSlider : public QmCLAF_Base
{
public:
    QmCLAF_DelayMixSlider() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static juce::String valueText (double value);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_DelayMixSlider)
};
