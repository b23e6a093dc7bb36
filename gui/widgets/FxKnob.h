#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The value knob of the composite controls and a plain knob of many panels: the MIDI-learn
// menu on a right click, a snap to the centre for the knobs named in the shared centre-snap
// list, and an optional stepped mode for wheel and key changes.
class FxKnob : public QmSlider,
               public juce::Value::Listener
{
public:
    FxKnob();

    void mouseDown (const juce::MouseEvent& e) override;
    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;
    // A linked value changed: redraw.
    void valueChanged (juce::Value&) override;

    // Scales of the stepped mode.
    enum StepKind
    {
        fractionSteps = 0, // multiples of stepSize, 0 .. stepCount x stepSize
        midiNoteSteps = 1, // whole numbers 0 .. 127
        semitoneSteps = 2  // whole numbers -60 .. 60
    };

    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    juce::String paramId;
    // On: wheel and key changes move one step per notch from lastStepValue, whatever the
    // notch's size. The owner sets lastStepValue to the current value when it switches on.
    bool wheelStepMode = false;
    int stepKind = fractionSteps;
    double stepCount = 12.0;
    double stepSize = 1.0 / 12.0;
    double lastStepValue = 0.0;
    // Owners may refer these to other values (a modulatable knob's slot depths) and add the
    // knob as their listener.
    juce::Value valueLink1, valueLink2;

private:
    double nextStep (bool up) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxKnob)
};
