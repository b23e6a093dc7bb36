#pragma once

#include "core/TrigNoteData.h"

#include <vector>

// The main engine's note bookkeeping: output channel, note numbering and the notes whose
// note-off is still due. The held-note list reserves its room up front and the main engine
// never appends beyond it, so the audio thread never grows it. Each held note keeps the
// channel it was played on; its note-off goes there whatever the output channel is by then.
struct NoteHandler
{
    static constexpr int maxHeldNotes = 256;

    NoteHandler() { heldNotes.reserve (maxHeldNotes); }

    bool canHoldMore() const noexcept { return (int) heldNotes.size() < maxHeldNotes; }

    int channel = 1;            // output MIDI channel 1 to 16, copied every block
    int noteIdCounter = 0;
    int minNoteLength = 0;      // in samples, set every block
    std::vector<TrigNoteData> heldNotes;
};
