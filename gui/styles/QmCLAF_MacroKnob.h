#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The macro knobs of the modulation strip: a faint track, a value arc from the track's start,
// a rectangular pointer, a bracket frame on hover and the knob's name as caption below. A
// knob named "----" or disabled shows the track and a faded caption only. The value bubble
// shows above the knob.
class QmCLAF_MacroKnob : public QmCLAF_Base
{
public:
    QmCLAF_MacroKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

private:
    // Held as the flat knob holds it, so both knob styles keep the shared names alive alike.
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MacroKnob)
};
