#pragma once

#include "gui/seq/GlobalStepButton.h"
#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"
#include "gui/seq/SeqDirButton.h"

// The "M5816" controls: direction selector over Shuffle / P-Shift, Start / Size, Velo / Gate,
// the velocity and gate global/step selectors and Reset.
class M5816Seq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    M5816Seq_CtrlPanel();

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    // The choice of the velocity (0) or gate (1) selector; any other kind reads 0.
    int getVeloGateGlobalLocalState (int kind) const;

    SeqDirButton dirButton;
    QmModulatableKnob shuffleKnob, startKnob, sizeKnob, veloKnobOwn, gateKnobOwn;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
    GlobalStepButton veloSelector, gateSelector;
};
