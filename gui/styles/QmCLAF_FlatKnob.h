#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The knobs of an LFO unit: a faint track, a value arc, a rectangular pointer, a bracket
// frame on hover and the knob's name as caption. A centre-detented name ("Oct", "Shuffle",
// ...) draws its arc away from twelve o'clock and "-"/"+" under the knob while the pointer is
// not over it; "Type" shows the pointer only.
class QmCLAF_FlatKnob : public QmCLAF_Base
{
public:
    QmCLAF_FlatKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FlatKnob)
};
