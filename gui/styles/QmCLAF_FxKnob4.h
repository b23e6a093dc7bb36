#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The fuller parameter knob: track, modulation arcs, dark thumb with a lit inner disc and
// pointer, the name below. A knob named "Type" shows its filter morph ("LP 40|BP 60")
// instead of the name; centre-detented names keep their marker and "-"/"+" even inactive.
class QmCLAF_FxKnob4 : public QmCLAF_Base
{
public:
    QmCLAF_FxKnob4();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The "Type" read-out at value v (0..1): low pass to band pass below the middle, high pass
    // to band pass above it, each as whole percentages.
    static juce::String filterMorphText (double v);

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxKnob4)
};
