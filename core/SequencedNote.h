#pragma once

#include <cstddef>
#include <tuple>

// One note that a mode engine emits and the effect rack transforms:
// (note, velocity, length, tie, sample position, id).
// A negative note or a negative length marks a rest; engines emit id -1 and the main
// engine numbers every entry before the rack sees it.
using SequencedNote = std::tuple<int, float, int, bool, int, int>;

// Field positions, for std::get<SeqNoteField::velocity> (note) and the like.
namespace SeqNoteField
{
    constexpr std::size_t note = 0;
    constexpr std::size_t velocity = 1;
    constexpr std::size_t length = 2;
    constexpr std::size_t tie = 3;
    constexpr std::size_t samplePos = 4;
    constexpr std::size_t id = 5;
}

// What an engine appends when it plays nothing at this point.
inline SequencedNote makeRestNote() noexcept
{
    return { -1, 0.0f, 0, false, -1, -1 };
}

inline bool isRestNote (const SequencedNote& n) noexcept
{
    return std::get<SeqNoteField::note> (n) < 0 || std::get<SeqNoteField::length> (n) < 0;
}

// What an engine appends for a clock step or sub-step that a tied note of its own already
// spans: a rest that says the sound goes on. A plain rest ends a sounding tie (after holding
// it once more), so the parts of one tied note must not reach the note list as rests.
inline SequencedNote makeTiedOverNote() noexcept
{
    return { -1, 0.0f, 0, true, -1, -1 };
}

inline bool isTiedOverNote (const SequencedNote& n) noexcept
{
    return isRestNote (n) && std::get<SeqNoteField::tie> (n);
}
