/*
 * Hands the base class a pointer to the theme member that holds the effect-panel colour and
 * ignores every constructor argument, so no state tree or effect data is kept or changed here.
 */
#include "gui/midifx/QmMidiFX_MainPanel.h"

QmMidiFX_MainPanel::QmMidiFX_MainPanel (juce::AudioProcessorValueTreeState&, juce::UndoManager&, juce::ValueTree,
                                        juce::ValueTree, juce::ValueTree, juce::ValueTree, MidiFxOctData&,
                                        MidiFxHarmonizerData&, MidiFxCcData&, MidiFxMidiCtrlData&,
                                        MidiFxNoteChanceData&, MidiFxNoteEchoData&, MidiFxScaleData&,
                                        MidiFxScale2Data&, MidiFxTranspData&, MidiFxVeloData&, MidiRecData&,
                                        juce::ValueTree)
    : QmStandInPanel (&QmPelorin2_ColorTheme::fxPanelBg)
{
}
