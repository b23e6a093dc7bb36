#include "gui/seq/EuclidSeq_CtrlPanel.h"

#include "gui/seq/SeqCtrlKnobTable.h"

EuclidSeq_CtrlPanel::EuclidSeq_CtrlPanel()
{
    using T = SeqCtrlKnobTable;
    addKnob (shuffleKnob, "Shuffle", T::shuffle.id, T::shuffle.tooltip, 0);
    addKnob (veloKnobOwn, "Velo", T::velo.id, T::velo.tooltip, 0);
    addKnob (gateKnobOwn, "Gate", T::gate.id, T::gate.tooltip, 0);
    addKnob (resetKnob, "Reset", T::reset.id, T::reset.tooltip, 0);
    addKnob (pShiftKnob, "P-Shift", T::pShift.id, T::pShift.tooltip, 0);

    addAndMakeVisible (veloSelector);
    addAndMakeVisible (gateSelector);
    veloSelector.setDispType (1);
    gateSelector.setDispType (1);
    selectors = { &veloSelector, &gateSelector };
    veloKnob = &veloKnobOwn;
    gateKnob = &gateKnobOwn;
}

void EuclidSeq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    veloSelector.setAttachment (state, "seqctrl_velo_globalstep");
    gateSelector.setAttachment (state, "seqctrl_gate_globalstep");
    bindKnobs (state);
}

void EuclidSeq_CtrlPanel::calcGuiBaseStuff()
{
    const int h = usableHeight();
    layoutRows ((int) (0.025 * h), (int) (0.265 * h), juce::jmax (1, (int) (0.025 * h)), 0.2f,
                { { &shuffleKnob, &pShiftKnob }, { &veloKnobOwn, &gateKnobOwn },
                  { &veloSelector, &gateSelector, 0.55f, 0, true }, { &resetKnob, nullptr } });
}
