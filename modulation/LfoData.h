#pragma once

#include "modulation/ModDataBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// Settings of one modulation unit's LFO. The parameter listener writes the atomics on
// whatever thread changes a parameter; the LFO engine reads them on the audio thread.
template <typename T>
class LfoData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numWaves = 8;

    LfoData();

    // "mod" + (unitIndex + 1) + "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph",
    // "_lfo_inv", "_lfo_offst", "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid", "_lfo_smth".
    void createParamMap (int unitIndex);

    // Message thread: copies the phase the engine published into displayValue, which the
    // LFO panel listens to. Call it from a timer.
    void updateDisplayValues();

    std::atomic<int> wave { 0 };
    std::atomic<T> rate { T (0.5) };
    std::atomic<bool> sync { false };
    std::atomic<T> phase { T (0) };
    std::atomic<bool> invert { false };
    std::atomic<T> offset { T (0) };       // -1..1
    std::atomic<T> jitter { T (0) };
    std::atomic<bool> square { false };
    std::atomic<bool> saturate { false };
    std::atomic<T> width { T (0) };
    std::atomic<T> smooth { T (0) };
    // Raised by rate and sync writes; the engine clears it every block.
    std::atomic<bool> rateChanged { true };

    // Written by the engine on the audio thread (its phase after the last block).
    std::atomic<T> displayPhase { T (0) };
    // Message thread only.
    juce::Value displayValue;

private:
    void setParamValAt (int position, T value) noexcept override;
};
