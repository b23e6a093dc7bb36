#include "gui/seq/M5816Seq_CtrlPanel.h"

#include "gui/seq/SeqCtrlKnobTable.h"

M5816Seq_CtrlPanel::M5816Seq_CtrlPanel()
{
    addAndMakeVisible (dirButton);

    using T = SeqCtrlKnobTable;
    addKnob (shuffleKnob, "Shuffle", T::shuffle.id, T::shuffle.tooltip, 1);
    addKnob (startKnob, "Start", T::start.id, T::start.tooltip, 1);
    addKnob (sizeKnob, "Size", T::size.id, T::size.tooltip, 1);
    addKnob (veloKnobOwn, "Velo", T::velo.id, T::velo.tooltip, 1);
    addKnob (gateKnobOwn, "Gate", T::gate.id, T::gate.tooltip, 1);
    addKnob (resetKnob, "Reset", T::reset.id, T::reset.tooltip, 1);
    addKnob (pShiftKnob, "P-Shift", T::pShift.id, T::pShift.tooltip, 1);

    addAndMakeVisible (veloSelector);
    addAndMakeVisible (gateSelector);
    selectors = { &dirButton, &veloSelector, &gateSelector };
    veloKnob = &veloKnobOwn;
    gateKnob = &gateKnobOwn;
}

void M5816Seq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    dirButton.setAttachment (state, "seq_dir");
    veloSelector.setAttachment (state, "seqctrl_velo_globalstep");
    gateSelector.setAttachment (state, "seqctrl_gate_globalstep");
    bindKnobs (state);
}

int M5816Seq_CtrlPanel::getVeloGateGlobalLocalState (int kind) const
{
    return kind == 0 ? veloSelector.getCurrentIndex() : kind == 1 ? gateSelector.getCurrentIndex() : 0;
}

void M5816Seq_CtrlPanel::calcGuiBaseStuff()
{
    const int w = getWidth(), h = usableHeight();
    const int x = (int) (0.06 * w);
    const juce::Rectangle<int> dir (x, (int) (0.013 * h), juce::jmax (0, w - 2 * x), (int) (0.15 * h));
    dirButton.setBounds (dir);

    const int gap = juce::jmax (1, (int) (0.021 * h));
    const int top = dir.getBottom() + gap + (int) (0.1 * dir.getHeight());
    Row selectorRow { &veloSelector, &gateSelector, 0.79f, 1, true, 0.8f };
    layoutRows (top, (int) (0.16 * h), gap, 0.1f,
                { { &shuffleKnob, &pShiftKnob }, { &startKnob, &sizeKnob }, { &veloKnobOwn, &gateKnobOwn },
                  selectorRow, { &resetKnob, nullptr } });
}
