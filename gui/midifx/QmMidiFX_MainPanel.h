#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class MidiFxOctData;
class MidiFxHarmonizerData;
class MidiFxCcData;
class MidiFxMidiCtrlData;
class MidiFxNoteChanceData;
class MidiFxNoteEchoData;
class MidiFxScaleData;
class MidiFxScale2Data;
class MidiFxTranspData;
class MidiFxVeloData;
class MidiRecData;

// Stand-in for the effect rack frame with the recorder, in the main panel's effect area. It
// takes what the rack needs and fills its bounds with the mode's effect-panel colour.
class QmMidiFX_MainPanel : public QmStandInPanel
{
public:
    QmMidiFX_MainPanel (juce::AudioProcessorValueTreeState&, juce::UndoManager&, juce::ValueTree midifx,
                        juce::ValueTree velocurve, juce::ValueTree scale, juce::ValueTree scale2, MidiFxOctData&,
                        MidiFxHarmonizerData&, MidiFxCcData&, MidiFxMidiCtrlData&, MidiFxNoteChanceData&,
                        MidiFxNoteEchoData&, MidiFxScaleData&, MidiFxScale2Data&, MidiFxTranspData&,
                        MidiFxVeloData&, MidiRecData&, juce::ValueTree midiMapState);

    // Refreshes the rack after a plug-in state load.
    void presetChanged() { record ("presetChanged"); }
    // Lays the rack out anew when the recorder panel is maximised or minimised.
    void recPanelFulMinButtonTriggered() { record ("recPanelFulMinButtonTriggered"); }
    // Removes every effect from the rack unless the rack is locked.
    void reset() { record ("reset"); }
};
