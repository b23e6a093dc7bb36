#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The depth knob of a modulation slot. With a source (a non-empty text-value suffix) on an
// enabled knob: a rimmed disc, the depth pie in the source colour and the source number in
// the "Numb" face. Without one, or disabled: the empty-target icon in the rotary outline
// colour (faded when disabled). A bracket frame on hover.
class QmCLAF_ModKnob3 : public QmCLAF_Base
{
public:
    QmCLAF_ModKnob3();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ModKnob3)
};
