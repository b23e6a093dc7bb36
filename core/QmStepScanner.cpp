#include "core/QmStepScanner.h"

#include <algorithm>
#include <cmath>

namespace
{
// The swing depths the shuffle can give lie within these (0.645 to 1.455), and the swing
// table reads the exact warp to within a few ten-thousandths.
constexpr double deepestSwing = 1.5;
constexpr double shallowestSwing = 0.6;
constexpr double swingTableMargin = 0.002;
} // namespace

void QmStepScanner::begin (const Block& newBlock) noexcept
{
    block = newBlock;
    constantStep = -1;
    swingAsked = false;
    swing = nullptr;
    bisect = true;

    const int n = block.numSamples;

    if (n <= 0 || block.landingSample >= 0 || block.wrapSample >= 0)
        return;

    // Any swing keeps a phase between its warps at the deepest and the shallowest depth,
    // and the swing's own phase lies between them too. When the block's first and last
    // samples give one step index over that whole range within one cycle, so does every
    // sample in between, whatever the shuffle.
    long long firstCycle = 0, lastCycle = 0;
    const double first = unswungPhase (0, firstCycle);
    const double last = unswungPhase (n - 1, lastCycle);

    if (firstCycle != lastCycle)
        return;

    using Swing = qm::qmdsp::QmSwinger<double>;
    const double low = std::min (first, Swing::warpFor (first, deepestSwing) - swingTableMargin);
    const double high = std::max (last, Swing::warpFor (last, shallowestSwing) + swingTableMargin);
    const int step = stepIndexOf (std::max (0.0, low));

    if (step == stepIndexOf (std::min (1.0, high)))
        constantStep = step;
}

double QmStepScanner::unswungPhase (int i) const noexcept
{
    long long cycle = 0;
    return unswungPhase (i, cycle);
}

double QmStepScanner::unswungPhase (int i, long long& cycle) const noexcept
{
    double position = block.ppq + (i + 1) * block.qnPerSample;

    // From the wrap on, the host plays from the loop start again.
    if (block.wrapSample >= 0 && i >= block.wrapSample)
        position = std::max (0.0, position - block.loopLength);

    const double cycles = block.cyclesPerQuarter * position;
    const double whole = std::floor (cycles);
    double fraction = cycles - whole;
    cycle = (long long) whole;

    // Rounding can leave a cycle start a hair below the whole number.
    if (fraction > 1.0 - 1.0e-9)
    {
        fraction = 0.0;
        ++cycle;
    }

    return fraction;
}

QmStepScanner::Sample QmStepScanner::sampleAt (int i) const noexcept
{
    long long cycle = 0;
    Sample s;
    s.phase = unswungPhase (i, cycle);

    if (swing != nullptr)
        s.phase = swing->processSample (s.phase);

    s.step = stepIndexOf (s.phase);
    s.grid = 16 * cycle + s.step;
    return s;
}

int QmStepScanner::nextGridChange (int i, const Sample& at, int end) const noexcept
{
    if (! bisect)
        return std::min (i + 1, end);

    int low = i, high = end - 1;

    if (high <= low || sampleAt (high).grid == at.grid)
        return end;

    while (high - low > 1)
    {
        const int mid = low + (high - low) / 2;
        (sampleAt (mid).grid == at.grid ? low : high) = mid;
    }

    return high;
}
