#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The alternative style of a modulation slot's depth knob: a disc in the text-background
// colour, the depth pie in the source colour and the source number (the slider's text-value
// suffix) in the "Numb" face; a bracket frame on hover.
class QmCLAF_ModKnob2 : public QmCLAF_Base
{
public:
    QmCLAF_ModKnob2();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ModKnob2)
};
