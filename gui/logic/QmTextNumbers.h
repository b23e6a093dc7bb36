#pragma once

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

// Numbers about to be shown as text: any value, stored or typed, gives some text.
namespace qm::texts
{
    // Truncation toward zero, as a plain conversion would do, but defined for every input
    // (not finite gives 0).
    inline int truncatedForText (double x) noexcept
    {
        constexpr int limit = 1000000000;
        return qm::qmdsp::wholeWithin (x, -limit, limit, 0);
    }

    inline double finiteOrZero (double x) noexcept
    {
        return std::isfinite (x) ? x : 0.0;
    }
} // namespace qm::texts
