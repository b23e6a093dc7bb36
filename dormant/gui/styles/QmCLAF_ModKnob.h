#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// A modulation-depth knob: a ring split at top and bottom, the depth drawn as a segment
// growing from the top either way, the slider's text suffix in the middle. Nothing constructs it.
class QmCLAF_ModKnob : public QmCLAF_Base
{
public:
    QmCLAF_ModKnob() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The share of the radius left open inside the ring segments.
    static constexpr float innerProportion = 0.6f;

private:
    KnobPathHelper knobPaths;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ModKnob)
};
