#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the MIDI-map page of the sequencer frame.
class QmPelo2_MidiMapMainPanel : public QmStandInPanel
{
public:
    // Rebuilds the page's key-range picture.
    void updateDispImg() { record ("updateDispImg"); }
};
