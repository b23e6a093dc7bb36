#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// An effect knob with one track ring and a value arc, a grey body and a light pointer;
// "Type" shows the filter marks instead of a caption. Nothing constructs it.
class QmCLAF_FxKnob : public QmCLAF_Base
{
public:
    QmCLAF_FxKnob() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxKnob)
};
