#include "gui/seq/HexaSeq_CtrlPanel.h"

#include "gui/seq/SeqCtrlKnobTable.h"

HexaSeq_CtrlPanel::HexaSeq_CtrlPanel()
{
    using T = SeqCtrlKnobTable;
    addKnob (shuffleKnob, "Shuffle", T::shuffle.id, T::shuffle.tooltip, 0);
    addKnob (veloKnobOwn, "Velo", T::velo.id, T::velo.tooltip, 0);
    addKnob (gateKnobOwn, "Gate", T::gate.id, T::gate.tooltip, 0);
    addKnob (accKnob, "Acc", T::acc.id, T::acc.tooltip, 0);
    addKnob (resetKnob, "Reset", T::reset.id, T::reset.tooltip, 0);
    addKnob (pShiftKnob, "P-Shift", T::pShift.id, T::pShift.tooltip, 0);
}

void HexaSeq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindKnobs (state);
}

void HexaSeq_CtrlPanel::calcGuiBaseStuff()
{
    const int h = usableHeight();
    layoutRows ((int) (0.07 * h), (int) (0.271 * h), juce::jmax (1, (int) (0.039 * h)), 0.19f,
                { { &shuffleKnob, &pShiftKnob }, { &veloKnobOwn, &gateKnobOwn }, { &accKnob, &resetKnob } });
}
