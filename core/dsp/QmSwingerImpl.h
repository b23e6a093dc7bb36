/*
 * Moves the second step of each of the 8 step pairs earlier or later by bending a 0..1 phase, read
 * from a table. The depth setters change only the number; updateSwingTable compares it with the
 * depth of the last build and refills the table on a difference. Until that call, processSample
 * and processBlock still follow the old curve, while calcSwingPosSample already uses the new
 * depth.
 */
#pragma once

// The definitions of QmSwinger, for the files that instantiate it.
#include "core/dsp/QmSwinger.h"

#include <algorithm>
#include <cmath>

namespace qm::qmdsp
{

template <typename T>
QmSwinger<T>::QmSwinger()
{
    warpTable.setInterp (true);
    warpTable.initialise (tableLength);
}

template <typename T>
void QmSwinger<T>::setSwingDepth (T amount) noexcept
{
    if (! std::isfinite (amount))
        return;

    // The formula maps 0 to 0.3 and 1 to 1.8, but would give 0.3 + 0.75 = 1.05 at the centre, so
    // 0.5 is caught to give exactly 1.
    swingDepth = amount == T (0.5) ? T (1) : T (0.3) + T (1.5) * amount;
}

template <typename T>
void QmSwinger<T>::setSwingDepth (T amount, juce::Range<T> range) noexcept
{
    if (! std::isfinite (amount))
        return;

    swingDepth = amount == T (0.5) ? T (1)
                                   : range.getStart() + amount * (range.getEnd() - range.getStart());
}

template <typename T>
void QmSwinger<T>::updateSwingTable() noexcept
{
    if (swingDepth != lastDepth)
    {
        lastDepth = swingDepth;
        makeNewSwingTable();
    }
}

template <typename T>
void QmSwinger<T>::setSwingDepthAndUpdateTable (T amount) noexcept
{
    setSwingDepth (amount);
    updateSwingTable();
}

template <typename T>
T QmSwinger<T>::calcSwingPosSample (T phase) const noexcept
{
    return warpPairPosition (static_cast<T> (numPairs) * phase);
}

template <typename T>
T QmSwinger<T>::warpFor (T phase, T depth) noexcept
{
    return warpPairPositionFor (static_cast<T> (numPairs) * phase, depth);
}

template <typename T>
T QmSwinger<T>::warpPairPositionFor (T u, T depth) noexcept
{
    const T pair = std::floor (u);
    // h is the position inside the pair in steps, 0 up to 2. With depth 1.5, phase 0.1 gives u =
    // 0.8, pair 0, h = 1.6 and w = 1 + 0.1 / 0.5 = 1.2, so the result is 1.2 / 16 = 0.075.
    const T h = T (2) * (u - pair);
    const T b = depth;

    // h == b belongs to the second step. With b of 2 or more h never reaches it, so the
    // second division never sees a zero denominator.
    const T w = h >= b ? warpMid + (warpEnd - warpMid) * (h - b) / (warpEnd - b)
                       : warpX0 + (warpMid - warpX0) * (h - warpX0) / (b - warpX0);

    return (T (2) * pair + w) / static_cast<T> (numSteps);
}

template <typename T>
void QmSwinger<T>::makeNewSwingTable() noexcept
{
    // Dividing by one less than the length puts the last point at phase 1, the end of the range.
    const T step = T (1) / static_cast<T> (tableLength - 1);

    for (int j = 0; j < tableLength; ++j)
    {
        const T u = static_cast<T> (j) * step * static_cast<T> (numPairs);
        warpPoints[static_cast<size_t> (j)] = warpPairPosition (u);
    }

    warpTable.setTableFromArray (warpPoints.data(), tableLength);
    nonDecreasing = warpTable.readsNonDecreasing();
    ++numTableBuilds;
}

// Warps channel 0 only; a second channel keeps its phase.
template <typename T>
void QmSwinger<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    if (numSamples <= 0 || block.getNumChannels() == 0)
        return;

    const int n = std::min (numSamples, static_cast<int> (block.getNumSamples()));
    T* data = block.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
        data[i] = processSample (data[i]);
}

} // namespace qm::qmdsp
