/*
 * Hands the Euclid knobs and selectors to the shared panel base: the constructor registers them,
 * setAttachments binds them to the parameter state, and calcGuiBaseStuff gives their arrangement
 * in rows.
 */
#include "gui/seq/EuclidSeq_CtrlPanel.h"


EuclidSeq_CtrlPanel::EuclidSeq_CtrlPanel()
{
    addKnobs ({ { &shuffleKnob, "Shuffle" }, { &veloKnobOwn, "Velo" }, { &gateKnobOwn, "Gate" }, { &resetKnob, "Reset" },
                { &pShiftKnob, "P-Shift" } },
              0);
    addGlobalStepSelectors (veloSelector, gateSelector);
    veloSelector.setDispType (1);
    gateSelector.setDispType (1);
}

void EuclidSeq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindGlobalStepSelectors (state, veloSelector, gateSelector);
    bindKnobs (state);
}

void EuclidSeq_CtrlPanel::calcGuiBaseStuff()
{
    const int h = usableHeight();
    // The third value stays at 1 for usable heights under 40, where 0.025 * h truncates to 0.
    layoutRows ((int) (0.025 * h), (int) (0.265 * h), juce::jmax (1, (int) (0.025 * h)), 0.2f,
                { { &shuffleKnob, &pShiftKnob }, { &veloKnobOwn, &gateKnobOwn },
                  { &veloSelector, &gateSelector, 0.55f, 0, true }, { &resetKnob, nullptr } });
}
