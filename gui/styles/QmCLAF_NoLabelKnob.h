#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// The small knob of the step rows: no caption, a full-size body, a thumb ring in the colour of
// the property "thumbbgcolor" (default 0xff2d2d1f) at half alpha, and an inner disc with a
// drop shadow. Nothing fills the background.
class QmCLAF_NoLabelKnob : public QmCLAF_Base
{
public:
    QmCLAF_NoLabelKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static constexpr juce::uint32 defaultThumb = 0xff2d2d1f;

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NoLabelKnob)
};
