#pragma once

#include "midifx/QmMidiFX_ProcBase.h"

// Pitch moves shared by the octave and transpose engines.
class MidiFxNoteShift
{
public:
    // Adds semitones to every live entry of the three lists, limited to 0 to 127.
    static void shiftLiveNotes (std::vector<SequencedNote>& notes, std::vector<AddedNote>& harmonyVoices,
                                std::vector<AddedNote>& echoes, int semitones) noexcept;
};
