#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The modulatable knob's own value-knob style: the captioned knob of QmCLAF_FxKnob4 with a
// rimmed inner disc, a slightly darker pointer, a larger caption, and the centre marker and
// "-"/"+" only while the knob is active.
class QmCLAF_FxKnobFlat : public QmCLAF_Base
{
public:
    QmCLAF_FxKnobFlat();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxKnobFlat)
};
