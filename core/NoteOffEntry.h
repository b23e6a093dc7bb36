#pragma once

#include <cstddef>
#include <tuple>

// A note-off due in the current block: (note id, sample position, note number).
// The main engine fills a list of these; the effect rack uses the ids to end the notes it
// added for the same source note.
using NoteOffEntry = std::tuple<int, int, int>;

namespace NoteOffField
{
    constexpr std::size_t id = 0;
    constexpr std::size_t samplePos = 1;
    constexpr std::size_t note = 2;
}
