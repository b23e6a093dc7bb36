#pragma once

#include <cstddef>
#include <tuple>

// A note that an effect adds to the block: (note, velocity, sample position, id).
// A harmony voice carries the id of the note it harmonises, an echo an id of the note
// echo engine's own. Note -1 marks an entry that a later effect deleted.
using AddedNote = std::tuple<int, float, int, int>;

namespace AddedNoteField
{
    constexpr std::size_t note = 0;
    constexpr std::size_t velocity = 1;
    constexpr std::size_t samplePos = 2;
    constexpr std::size_t id = 3;
}
