/*
 * Builds the value the editors compare and draw from, limiting what the effects supply so entries
 * and root stay in known ranges.
 */
#include "gui/logic/QmScaleDisplay.h"

#include "core/dsp/QmSafeNumber.h"

#include <numeric>

QmScaleDisplay QmScaleDisplay::plain() noexcept
{
    QmScaleDisplay display;
    std::iota (display.map.begin(), display.map.end(), 0);
    return display;
}

QmScaleDisplay QmScaleDisplay::forScale (const std::array<int, 12>& map, double rootValue, bool rootShift,
                                         bool effectActive) noexcept
{
    // An inactive effect's root and shift are dropped along with its map.
    if (! effectActive)
        return plain();

    auto entries = map;

    // Keeps -1, a dropped degree, and 12, the octave.
    for (auto& e : entries)
        e = qm::qmdsp::clampTo (e, -1, 12);

    // A knob value that is not finite becomes root 0.
    return { entries, qm::qmdsp::wholeWithin (rootValue, 0, 11, 0), rootShift };
}

QmScaleDisplay QmScaleDisplay::forScale2 (const std::array<int, 12>& keyTable, int root, bool rootShift,
                                          bool effectActive) noexcept
{
    if (! effectActive)
        return plain();

    auto entries = keyTable;

    // Wraps instead of limiting, so the pitch class survives: -5 becomes 7 and 17 becomes 5.
    for (auto& e : entries)
        e = ((e % 12) + 12) % 12;

    return { entries, qm::qmdsp::clampTo (root, 0, 11), rootShift };
}
