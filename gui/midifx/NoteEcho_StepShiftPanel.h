#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The note echo's shift row: eight small knobs ("fx_necho_stepshift" + k, -33.3 % to
// +33.3 % of the delay) that handle the mouse themselves; a double-click or an Alt-click
// returns one to 0.
//
// Message thread only.
class NoteEcho_StepShiftPanel : public QmPelorin2_GuiBase
{
public:
    NoteEcho_StepShiftPanel();
    ~NoteEcho_StepShiftPanel() override;

    // Binds the knobs and gives them the shift text (after binding, which installs its own).
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every shift to 0.
    void initialize();
    void setStepSize (int n);
    void setBaseBoundsList (const juce::RectangleList<int>& columns);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    std::array<QmSlider, 8> knobs;

private:
    juce::SharedResourcePointer<QmCLAF_NoteEchoNumbBox> boxStyle;
    juce::RectangleList<int> columns;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_StepShiftPanel)
};
