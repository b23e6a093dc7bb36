#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the MIDI-map page of the sequencer frame.
class QmPelo2_MidiMapMainPanel : public QmStandInPanel
{
public:
    explicit QmPelo2_MidiMapMainPanel (juce::ValueTree midiMapTree)
        : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg), mapTree (midiMapTree)
    {
    }

    // Rebuilds the page's key-range picture.
    void updateDispImg() { record ("updateDispImg"); }

    juce::ValueTree mapTree;
};
