/*
 * Uses only the colour index of its constructor arguments and leaves the painting to its base.
 * Requests such as a scale change are merely recorded by name; closing the floating window is also
 * carried out.
 */
#include "gui/seq/QmPelo2_SeqModeMainPanel.h"

QmPelo2_SeqModeMainPanel::QmPelo2_SeqModeMainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree,
                                                    int initialColorIndex, const juce::Value&, const juce::Value&,
                                                    EuclidSeqData&, PerUnit<LfoData<float>>&,
                                                    PerUnit<ProbLfoData<float>>&, PerUnit<StepLfoData<float>>&,
                                                    PerUnit<MpeData<float>>&, PerUnit<SahData<float>>&, ModSigState&,
                                                    juce::ValueTree)
    : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg)
{
    colorIndex = initialColorIndex;
}

QmPelo2_SeqModeMainPanel::~QmPelo2_SeqModeMainPanel() = default;

void QmPelo2_SeqModeMainPanel::closeModFloatWndw()
{
    record ("closeModFloatWndw");

    // Without a parent the window is not shown and nothing happens. Removal only detaches it: it
    // is a member, so it stays alive.
    if (auto* parent = modFloatingWndw.getParentComponent())
        parent->removeChildComponent (&modFloatingWndw);
}
