#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ModSigState;

// Stand-in for the docked modulation page of the sequencer frame.
class QmPelo2_ModMainPanel : public QmStandInPanel
{
public:
    QmPelo2_ModMainPanel (juce::ValueTree guiState, ModSigState& levels)
        : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg), uiState (guiState), signalState (levels)
    {
    }

    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }
    // Refreshes the macro buttons after a plug-in state load.
    void presetChanged() { record ("presetChanged"); }

    juce::ValueTree uiState;
    ModSigState& signalState;
};
