#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the MIDI-trigger page of the sequencer frame.
class QmPelo2_MidiTrigMainPanel : public QmStandInPanel
{
public:
    // Shows the current trigger note.
    void updateTrigNoteDisp() { record ("updateTrigNoteDisp"); }
};
