#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A smoothing box: "Smooth  :   050%", lighter under the pointer. Nothing constructs it.
class QmMod2_CLAF_SmthSlider : public QmCLAF_Base
{
public:
    QmMod2_CLAF_SmthSlider() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static juce::String valueText (double value);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_SmthSlider)
};
