#pragma once

#include "gui/seq/GlobalStepButton.h"
#include "gui/seq/ResetKnob.h"
#include "gui/seq/SeqCtrlPanelBase.h"

// The "Euclid" controls: Shuffle / P-Shift, Velo / Gate, the velocity and gate global/track
// selectors and Reset; no accent.
class EuclidSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    EuclidSeq_CtrlPanel();

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void calcGuiBaseStuff() override;

    QmModulatableKnob shuffleKnob, veloKnobOwn, gateKnobOwn;
    ResetKnob resetKnob;
    QmModulatableKnob pShiftKnob;
    GlobalStepButton veloSelector, gateSelector;
};
