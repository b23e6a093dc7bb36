#pragma once

#include "gui/seq/GlobalStepButton.h"
#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"
#include "gui/widgets/MappableButton.h"

#include <memory>

// The "Step16" controls: Shuffle / P-Shift, Velo / Gate, the velocity and gate global/step
// selectors, Reset and the step-skip mode ("step16_revskip": "Mode1" off, "Mode2" on).
class Step16Seq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    Step16Seq_CtrlPanel();
    ~Step16Seq_CtrlPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    juce::SharedResourcePointer<QmCLAF_Step16SkipModeButton> skipStyle;
    QmModulatableKnob shuffleKnob, veloKnobOwn, gateKnobOwn;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
    GlobalStepButton veloSelector, gateSelector;
    MappableButton skipModeButton;

protected:
    void colourExtras() override;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> skipAttachment;
};
