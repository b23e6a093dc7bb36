/*
 * Hands six knobs and their names to the base panel, which then binds them to the parameter state;
 * the layout sizes three rows of two as fractions of the usable height, with at least one pixel
 * for the smallest share.
 */
#include "gui/seq/HexaSeq_CtrlPanel.h"


HexaSeq_CtrlPanel::HexaSeq_CtrlPanel()
{
    addKnobs ({ { &shuffleKnob, "Shuffle" }, { &veloKnobOwn, "Velo" }, { &gateKnobOwn, "Gate" }, { &accKnob, "Acc" },
                { &resetKnob, "Reset" }, { &pShiftKnob, "P-Shift" } },
              0);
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
