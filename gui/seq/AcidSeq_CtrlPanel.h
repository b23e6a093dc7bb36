#pragma once

#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"
#include "gui/seq/SeqDirButton.h"

// The "Acid" controls: direction selector over Shuffle / P-Shift, Start / Size, Velo / Gate and
// Acc / Reset.
class AcidSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    AcidSeq_CtrlPanel();

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    SeqDirButton dirButton;
    QmModulatableKnob shuffleKnob, startKnob, sizeKnob, veloKnobOwn, gateKnobOwn, accKnob;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
};
