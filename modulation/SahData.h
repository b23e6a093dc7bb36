#pragma once

#include "modulation/ModDataBase.h"

#include <juce_core/juce_core.h>

#include <atomic>

// Settings of one modulation unit's sample-and-hold. The parameter listener writes the
// atomics (value first, then the changed flag); the engine takes a flag back with an
// exchange before it reads the values, so a write during a recomputation is applied at
// the next block. The engine writes the two display values; the panel reads them.
template <typename T>
class SahData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numSourceWaves = 5;   // 4 is noise

    SahData() = default;

    // "mod" + (unitIndex + 1) + "_sah_srcwave", "_sah_srcrate", "_sah_srcsync",
    // "_sah_srcph", "_sah_dstrate", "_sah_dstsync", "_sah_smth".
    void createParamMap (int unitIndex);

    std::atomic<int> sourceWave { 0 };
    std::atomic<T> sourceRate { T (0.5) };
    std::atomic<bool> sourceSync { false };
    std::atomic<T> sourcePhase { T (0) };
    std::atomic<T> sampleRate { T (0.5) };
    std::atomic<bool> sampleSync { false };
    std::atomic<T> smooth { T (0) };
    std::atomic<bool> sourceChanged { true };
    std::atomic<bool> destinationChanged { true };

    // Written by the engine on the audio thread.
    std::atomic<T> display1 { T (0) };
    std::atomic<T> display2 { T (0) };

private:
    void setParamValAt (int position, T value) noexcept override;
};
