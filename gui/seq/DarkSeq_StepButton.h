#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_StepButton2.h"
#include "gui/widgets/MappableButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The six buttons under a Dark step's knob: what the step does ("On", "Off", "Skip":
// "darkseq_buttona<n>") and what follows it ("Cont", "Jump", "Stop": "darkseq_buttonb<n>"),
// each a lit-one-of-three group. Each parameter lives in a hidden slider bound by an
// attachment, so host automation, undo, snapshots and randomising light the matching button at
// once; a click on the lit button writes nothing.
//
// Message thread only.
class DarkSeq_StepButton : public QmPelorin2_GuiBase
{
public:
    DarkSeq_StepButton();
    ~DarkSeq_StepButton() override;

    // Binds both groups to step stepIndex + 1 and lights the stored values without writing.
    void setAttachments (juce::AudioProcessorValueTreeState& state, int stepIndex);

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // group 0 "On"/"Off"/"Skip", 1 "Cont"/"Jump"/"Stop"; value 0..2.
    MappableButton& getButton (int group, int value) { return buttons[(size_t) (3 * group + value)]; }
    juce::Slider& getHiddenSlider (int group) { return group == 0 ? sliderA : sliderB; }

    static constexpr int radioGroupA = 1000;
    static constexpr int radioGroupB = 1001;

private:
    void choiceClicked (int group, int value);
    // Lights the button the hidden slider names, unless it is lit already.
    void showValue (int group);

    juce::SharedResourcePointer<QmCLAF_StepButton2> buttonStyle;
    std::array<MappableButton, 6> buttons;
    QmSlider sliderA, sliderB;
    juce::OwnedArray<QmChoiceAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepButton)
};
