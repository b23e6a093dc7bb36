#pragma once

#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"

// The "Hexa" controls: Shuffle / P-Shift, Velo / Gate, Acc / Reset.
class HexaSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    HexaSeq_CtrlPanel();

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    QmModulatableKnob shuffleKnob, veloKnobOwn, gateKnobOwn, accKnob;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
};
