#pragma once

#include "core/dsp/QmLookupTable.h"

#include <array>

namespace qm::qmdsp
{

// Applies swing to a phase that runs 0..1 over 16 steps. Within every pair of steps
// the second step starts at the swing depth (in steps from the pair's start, 1 = no
// swing) while pair boundaries stay in place. The warp is tabulated over 512 points
// and read with interpolation.
//
// All storage is made in the constructor: rebuilding the table when the depth changes
// happens on the audio thread and neither allocates nor locks.
template <typename T>
class QmSwinger
{
public:
    static constexpr int tableLength = 512;
    static constexpr int numSteps = 16;

    QmSwinger();

    // amount: the swing setting 0..1, centred at 0.5 (exactly 0.5 = no swing). An amount
    // that is not finite is ignored. The table is not rebuilt here.
    void setSwingDepth (T amount) noexcept;
    void setSwingDepth (T amount, juce::Range<T> range) noexcept;
    T getSwingDepth() const noexcept   { return swingDepth; }

    void updateSwingTable() noexcept;
    void setSwingDepthAndUpdateTable (T amount) noexcept;
    void makeNewSwingTable() noexcept;

    // Phases are limited to 0..1 (not-a-number reads as 0) before the table read.
    T processSample (T phase) const noexcept    { return warpTable.getUnchecked (QmLookupTable<T>::clampUnit (phase)); }
    void processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    // The warp computed directly, without the table.
    T calcSwingPosSample (T phase) const noexcept;
    // The same for any depth.
    static T warpFor (T phase, T depth) noexcept;

    // Whether processSample never falls as the phase rises (checked at each table build):
    // then the phases of a block can be searched by bisection.
    bool readsNonDecreasing() const noexcept   { return nonDecreasing; }

    // Number of table builds since construction, to show that an unchanged depth
    // costs nothing.
    int getNumTableBuilds() const noexcept     { return numTableBuilds; }

private:
    // u: the phase times the number of pairs.
    T warpPairPosition (T u) const noexcept     { return warpPairPositionFor (u, swingDepth); }
    static T warpPairPositionFor (T u, T depth) noexcept;

    static constexpr int numPairs = numSteps / 2;
    static constexpr T warpX0 = T (0);
    static constexpr T warpMid = T (1);
    static constexpr T warpEnd = T (2);

    T swingDepth = T (1);
    T lastDepth = T (0);   // differs from the initial depth, so the first update builds
    QmLookupTable<T> warpTable;
    std::array<T, tableLength> warpPoints {};
    int numTableBuilds = 0;
    bool nonDecreasing = true;   // the unbuilt table holds zeros
};

} // namespace qm::qmdsp
