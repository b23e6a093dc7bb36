#pragma once

#include <cmath>

// Numbers from host automation, stored states and modulation made safe to use as ints.
// Converting a NaN, or a value outside int, to int is undefined, and the results select
// table entries on the audio thread, so every conversion limits first. Usable from any
// thread: nothing here allocates or locks.
namespace qm::qmdsp
{
    // v limited to [lo, hi]. A NaN has no side and comes back as it is.
    template <typename T>
    constexpr T clampTo (T v, T lo, T hi) noexcept
    {
        return v < lo ? lo : (v > hi ? hi : v);
    }

    // x limited to [lo, hi], then truncated toward zero. An infinity is limited like any
    // other number; a NaN gives lo.
    inline int truncWithin (double x, int lo, int hi) noexcept
    {
        if (std::isnan (x))
            return lo;

        return static_cast<int> (clampTo (x, static_cast<double> (lo), static_cast<double> (hi)));
    }

    // As truncWithin for a finite x; ifNotFinite for a NaN or an infinity, for callers to
    // which an infinite value means nothing usable rather than "as far as possible".
    inline int wholeWithin (double x, int lo, int hi, int ifNotFinite) noexcept
    {
        return std::isfinite (x) ? truncWithin (x, lo, hi) : ifNotFinite;
    }
} // namespace qm::qmdsp
