#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/KnobPathHelper.h"

// An effect knob with two track rings carrying the two modulation arcs, a lit body and a
// pointer, its name below ("AmpVol", "Gain_bi" and "Freq_bi" shortened) and end marks
// for centre-snapping names ("L"/"R" for "Pan", "0.7"/"1.3" for "Offset"). Nothing constructs it.
class QmCLAF_FxKnob3 : public QmCLAF_Base
{
public:
    QmCLAF_FxKnob3() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The caption shown for a knob name.
    static juce::String captionFor (const juce::String& name);

private:
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    KnobPathHelper knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxKnob3)
};
