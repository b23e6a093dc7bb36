#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/NoteEcho_StepCtrlPanel.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_SyncButton.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/MappableButton.h"

class MidiFxNoteEchoData;

// The note echo effect's panel (type 6): the step area (per echo velocity, on/off and
// shift) over a row of Delay (synced sixteenths or free milliseconds, by the Sync switch),
// Offset, Repeat and Pitch. Repeat + 1 columns are enabled; the delay knob shown follows
// Sync however it changes.
//
// Message thread only.
class QmMidiFX_NoteEcho : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_NoteEcho (MidiFxNoteEchoData& data);
    ~QmMidiFX_NoteEcho() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, steps at full velocity, on and unshifted, delays 0, Sync on, Offset 0,
    // Repeat 3 (four echoes), Pitch 0.
    void initialize() override;
    // Off: the knobs and the step area are disabled; Sync and the labels stay.
    void onoffButtonStateChange (bool on) override;
    // Ends a velocity drag in progress.
    void minimizedButtonClicked() override;

    void calcGuiBaseStuff();

    NoteEcho_StepCtrlPanel steps;
    juce::Label delayLabel { {}, "Delay" };
    FxKnob syncedDelayKnob, freeDelayKnob;
    MappableButton syncButton { "Sync" };
    juce::Label offsetLabel { {}, "Offset" };
    FxKnob offsetKnob;
    juce::Label repeatLabel { {}, "Repeat" };
    FxKnob repeatKnob;
    juce::Label pitchLabel { {}, "Pitch" };
    FxKnob pitchKnob;

private:
    void showDelayKnob();
    void updateStepSize();

    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> knobStyle;
    juce::SharedResourcePointer<QmCLAF_SyncButton> syncStyle;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_NoteEcho)
};
