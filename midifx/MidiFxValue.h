#pragma once

#include <cmath>

// Number conversions shared by the effect data objects and engines. Values arrive from
// host automation and stored states, so a conversion to int must never see a value it
// cannot represent.
namespace qm::midifx
{
    // Truncation toward zero; not-a-number gives 0 and the magnitude is limited first.
    inline int truncToInt (double v) noexcept
    {
        if (! std::isfinite (v))
            return 0;

        constexpr double limit = 1.0e9;
        return static_cast<int> (v < -limit ? -limit : (v > limit ? limit : v));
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

    template <typename T>
    constexpr T clampTo (T v, T lo, T hi) noexcept
    {
        return v < lo ? lo : (v > hi ? hi : v);
    }
}
