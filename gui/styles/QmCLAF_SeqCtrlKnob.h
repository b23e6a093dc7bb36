#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The flat knob of the sequencer control panels: track, modulation arcs, the value written in
// the middle (the slider's own text), a short value tick on the ring and a large caption.
// The knob named "Reset" shows its value without a tick. Nothing fills the background.
class QmCLAF_SeqCtrlKnob : public QmCLAF_Base
{
public:
    QmCLAF_SeqCtrlKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SeqCtrlKnob)
};
