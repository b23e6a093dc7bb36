#pragma once

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

// Number conversions shared by the effect data objects and engines. Values arrive from
// host automation and stored states, so a conversion to int must never see a value it
// cannot represent.
namespace qm::midifx
{
    using qm::qmdsp::clampTo;

    // Truncation toward zero with the magnitude limited to 1e9; a value that is not finite
    // gives 0.
    inline int truncToInt (double v) noexcept
    {
        constexpr int limit = 1000000000;
        return qm::qmdsp::wholeWithin (v, -limit, limit, 0);
    }

    // Nearest whole number, halves away from zero.
    inline int roundToIntAway (double v) noexcept
    {
        return truncToInt (std::round (v));
    }

    inline int floorToInt (double v) noexcept
    {
        return truncToInt (std::floor (v));
    }
}
