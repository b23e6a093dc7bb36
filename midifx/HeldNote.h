#pragma once

#include <cstddef>
#include <tuple>

// A note that the rack switched on and must switch off: (note, id).
using HeldNote = std::tuple<int, int>;

namespace HeldNoteField
{
    constexpr std::size_t note = 0;
    constexpr std::size_t id = 1;
}
