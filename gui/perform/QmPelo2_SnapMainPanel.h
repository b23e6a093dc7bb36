#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Stand-in for the snapshot page of the sequencer frame (snapshot buttons and chainer).
class QmPelo2_SnapMainPanel : public QmStandInPanel
{
public:
    QmPelo2_SnapMainPanel (const juce::Value& chainerPosition, juce::ValueTree midiMapTree)
        : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg), mapTree (midiMapTree)
    {
        position.referTo (chainerPosition);
    }

    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }

    juce::Value position;
    juce::ValueTree mapTree;
};
