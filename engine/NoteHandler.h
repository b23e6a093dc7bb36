#pragma once

#include "engine/TrigNoteData.h"

#include <vector>

// The main engine's note bookkeeping: output channel, note numbering and the notes whose
// note-off is still due. The held-note list reserves its room up front so the audio thread
// never grows it.
struct NoteHandler
{
    static constexpr int maxHeldNotes = 64;

    NoteHandler() { heldNotes.reserve (maxHeldNotes); }

    int channel = 1;            // output MIDI channel 1 to 16, copied every block
    int noteIdCounter = 0;
    int minNoteLength = 0;      // in samples, set every block
    std::vector<TrigNoteData> heldNotes;
};
