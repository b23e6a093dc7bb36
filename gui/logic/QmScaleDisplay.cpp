#include "gui/logic/QmScaleDisplay.h"

#include "engine/dsp/QmSafeNumber.h"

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
    if (! effectActive)
        return plain();

    QmScaleDisplay display;

    for (size_t i = 0; i < map.size(); ++i)
        display.map[i] = qm::qmdsp::clampTo (map[i], -1, 12);

    display.root = qm::qmdsp::wholeWithin (rootValue, 0, 11, 0);
    display.rootShift = rootShift;
    return display;
}

QmScaleDisplay QmScaleDisplay::forScale2 (const std::array<int, 12>& keyTable, int root, bool rootShift,
                                          bool effectActive) noexcept
{
    if (! effectActive)
        return plain();

    QmScaleDisplay display;

    for (size_t i = 0; i < keyTable.size(); ++i)
        display.map[i] = ((keyTable[i] % 12) + 12) % 12;

    display.root = qm::qmdsp::clampTo (root, 0, 11);
    display.rootShift = rootShift;
    return display;
}
