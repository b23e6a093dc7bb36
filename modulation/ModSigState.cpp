/*
 * Passes meter levels between threads through one atomic per unit.
 */
#include "modulation/ModSigState.h"

ModSigState::ModSigState()
{
    for (auto& l : levels)
        l.store (0.0f);
}

float ModSigState::getLevel (int unit) const noexcept
{
    if (unit < 0 || unit >= numUnits)
        return 0.0f;

    // Relaxed order is enough, as no other data depends on a level.
    return levels[static_cast<size_t> (unit)].load (std::memory_order_relaxed);
}

void ModSigState::setLevel (int unit, float level) noexcept
{
    if (unit >= 0 && unit < numUnits)
        levels[static_cast<size_t> (unit)].exchange (level, std::memory_order_relaxed);
}
