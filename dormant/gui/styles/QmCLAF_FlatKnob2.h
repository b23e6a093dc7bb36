#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// A flat knob: a faint track, a value arc, a bar pointer and the name below. Nothing constructs it.
class QmCLAF_FlatKnob2 : public QmCLAF_Base
{
public:
    QmCLAF_FlatKnob2() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FlatKnob2)
};
