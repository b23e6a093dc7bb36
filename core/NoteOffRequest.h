#pragma once

#include <cstddef>
#include <tuple>

// A note-off that an effect (the note echo) asks the rack to send: (note id, sample position).
using NoteOffRequest = std::tuple<int, int>;

namespace NoteOffRequestField
{
    constexpr std::size_t id = 0;
    constexpr std::size_t samplePos = 1;
}
