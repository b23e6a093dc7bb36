#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/DarkSeq_StepButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_NoLabelKnob.h"
#include "gui/styles/QmCLAF_StepLabel.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One step of the Dark editor: the pitch knob with its two modulation slots, the step number,
// the playing-step light, the step lock, the note name of the pitch and the six step buttons.
// The knob's name follows its value and the knob range of the Dark editor above it; in snap mode
// a wheel notch moves the knob by one semitone of that range.
//
// Message thread only.
class DarkSeq_StepUnit : public QmPelorin2_GuiBase
{
public:
    DarkSeq_StepUnit();
    ~DarkSeq_StepUnit() override;

    // Binds knob, buttons and lock of step stepIndex + 1.
    void setAttachments (juce::AudioProcessorValueTreeState& state, int stepIndex);
    // Names the knob's pitch class for the knob range and the current scale.
    void scaleIsUpdated();
    // Wheel notches of one semitone over range + 1 octaves when snap is on.
    void setWheelSnap (bool snap, int range);
    void setLedState (bool on);

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    QmModulatableKnob& getKnob() { return pitchKnob; }
    juce::Label& getPitchName() { return pitchName; }
    juce::Label& getStepNumber() { return stepNumber; }
    juce::TextButton& getLock() { return lock; }
    DarkSeq_StepButton& getStepButtons() { return stepButtons; }
    const juce::DrawableRectangle& getLed() const { return led; }
    bool isLedOn() const noexcept { return ledOn; }
    juce::Colour getLedOnColour() const noexcept { return ledOnColour; }
    juce::Colour getLedOffColour() const noexcept { return ledOffColour; }

    int stepIndex = 0;

private:
    juce::SharedResourcePointer<QmCLAF_NoLabelKnob> knobStyle;
    juce::SharedResourcePointer<QmCLAF_StepLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_LockButton2> lockStyle;

    QmModulatableKnob pitchKnob;
    juce::Label pitchName, stepNumber;
    juce::DrawableRectangle led;
    juce::Colour ledOffColour { 0xff292929 }, ledOnColour { 0xffdddddd };
    bool ledOn = false;
    juce::TextButton lock;
    DarkSeq_StepButton stepButtons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepUnit)
};
