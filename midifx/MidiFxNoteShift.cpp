/*
 * Moves the pitches of three note lists by one amount through a single template, which takes the
 * tuple index of the pitch because the record types name their own fields.
 */
#include "midifx/MidiFxNoteShift.h"

#include "midifx/MidiFxValue.h"

namespace
{
    template <typename Note, size_t noteField>
    void shiftList (std::vector<Note>& list, int semitones) noexcept
    {
        // Clamping discards the excess, so a shift cannot always be undone: 120 moved by +12
        // becomes 127, and -12 then gives 115.
        for (auto& n : list)
            if (QmMidiFxProcBase::isLive (n))
                std::get<noteField> (n) = qm::midifx::clampTo (std::get<noteField> (n) + semitones, 0, 127);
    }
}

void MidiFxNoteShift::shiftLiveNotes (std::vector<SequencedNote>& notes, std::vector<AddedNote>& harmonyVoices,
                                      std::vector<AddedNote>& echoes, int semitones) noexcept
{
    shiftList<SequencedNote, SeqNoteField::note> (notes, semitones);
    shiftList<AddedNote, AddedNoteField::note> (harmonyVoices, semitones);
    shiftList<AddedNote, AddedNoteField::note> (echoes, semitones);
}
