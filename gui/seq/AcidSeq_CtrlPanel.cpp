/*
 * Sets up, binds and lays out a direction selector above four rows of two knobs, leaving the
 * binding of the knobs and the placing of the rows to the base class.
 */
#include "gui/seq/AcidSeq_CtrlPanel.h"

#include "gui/seq/SeqCtrlKnobTable.h"

AcidSeq_CtrlPanel::AcidSeq_CtrlPanel()
{
    addAndMakeVisible (dirButton);
    selectors = { &dirButton };

    addKnobs ({ { &shuffleKnob, "Shuffle" } }, 1);
    addKnob (startKnob, "Start", SeqCtrlKnobTable::start.id, "Sets the sequencer start step", 1);
    addKnobs ({ { &sizeKnob, "Size" }, { &veloKnobOwn, "Velo" }, { &gateKnobOwn, "Gate" }, { &accKnob, "Acc" },
                { &resetKnob, "Reset" }, { &pShiftKnob, "P-Shift" } },
              1);
}

void AcidSeq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    dirButton.setAttachment (state, "seq_dir");
    bindKnobs (state);
}

void AcidSeq_CtrlPanel::calcGuiBaseStuff()
{
    const int w = getWidth(), h = usableHeight();
    // At a usable height of 410 the selector runs from 9 to 72 and the gap is 15, so layoutRows
    // receives 87 as its start and 68 as its row size.
    const int x = (int) (0.05 * w);
    const juce::Rectangle<int> dir (x, (int) (0.023 * h), juce::jmax (0, w - 2 * x), (int) (0.155 * h));
    dirButton.setBounds (dir);

    const int gap = juce::jmax (1, (int) (0.038 * h));
    layoutRows (dir.getBottom() + gap, (int) (0.168 * h), gap, 0.1f,
                { { &shuffleKnob, &pShiftKnob }, { &startKnob, &sizeKnob }, { &veloKnobOwn, &gateKnobOwn },
                  { &accKnob, &resetKnob } });
}
