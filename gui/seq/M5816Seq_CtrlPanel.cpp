/*
 * Places a direction button above rows of knobs and a pair of selectors, and leaves the row
 * arithmetic and the knob binding to the base class. The constructor registers the controls,
 * setAttachments connects them to the parameters, and calcGuiBaseStuff sets their bounds from the
 * current size.
 */
#include "gui/seq/M5816Seq_CtrlPanel.h"


M5816Seq_CtrlPanel::M5816Seq_CtrlPanel()
{
    addAndMakeVisible (dirButton);

    selectors = { &dirButton };
    addKnobs ({ { &shuffleKnob, "Shuffle" }, { &startKnob, "Start" }, { &sizeKnob, "Size" }, { &veloKnobOwn, "Velo" },
                { &gateKnobOwn, "Gate" }, { &resetKnob, "Reset" }, { &pShiftKnob, "P-Shift" } },
              1);
    addGlobalStepSelectors (veloSelector, gateSelector);
}

void M5816Seq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    dirButton.setAttachment (state, "seq_dir");
    bindGlobalStepSelectors (state, veloSelector, gateSelector);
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
    // With a usable height of 410 the button spans 5 to 66, gap is 8 and a tenth of the button's
    // height adds 6, so the rows start at 80.
    const int top = dir.getBottom() + gap + (int) (0.1 * dir.getHeight());
    Row selectorRow { &veloSelector, &gateSelector, 0.79f, 1, true, 0.8f };
    layoutRows (top, (int) (0.16 * h), gap, 0.1f,
                { { &shuffleKnob, &pShiftKnob }, { &startKnob, &sizeKnob }, { &veloKnobOwn, &gateKnobOwn },
                  selectorRow, { &resetKnob, nullptr } });
}
