#pragma once

#include "modulation/ModDataBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// Settings of one modulation unit's probability LFO: a weight per wave, optional random
// rate and phase ranges, the plain rate and the output shaping. The parameter listener
// writes the atomics and raises the change flags; the engine reads them on the audio
// thread and clears the flags with an exchange.
template <typename T>
class ProbLfoData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numWaves = 8;

    ProbLfoData();

    // "mod" + (unitIndex + 1) + "_plfo_wp1" .. "_plfo_wp8", "_plfo_raterngonoff",
    // "_plfo_raterngmin", "_plfo_raterngmax", "_plfo_phrngonoff", "_plfo_phrngmin",
    // "_plfo_phrngmax", "_plfo_rate", "_plfo_sync", "_plfo_ph", "_plfo_phinv",
    // "_plfo_sat", "_plfo_squ".
    void createParamMap (int unitIndex);

    // Message thread: copies the level the engine published into outputLevelValue.
    void updateDisplayValues();

    std::array<std::atomic<T>, (size_t) numWaves> waveWeight;
    std::atomic<bool> rateRangeOn { false };
    std::atomic<T> rateRangeMin { T (0) };
    std::atomic<T> rateRangeMax { T (1) };
    std::atomic<bool> phaseRangeOn { false };
    std::atomic<T> phaseRangeMin { T (0) };
    std::atomic<T> phaseRangeMax { T (1) };
    std::atomic<T> rate { T (0.5) };
    std::atomic<bool> rateSync { false };
    std::atomic<T> phase { T (0) };
    std::atomic<bool> phaseInvert { false };
    std::atomic<bool> saturate { false };   // "_plfo_sat": x * x
    std::atomic<bool> square { false };     // "_plfo_squ": tanh (2x)

    std::atomic<bool> rateChanged { true };
    std::atomic<bool> rateRangeChanged { true };
    std::atomic<bool> phaseRangeChanged { true };
    std::atomic<bool> weightsChanged { true };

    // Written by the engine on the audio thread: the peak of its last block.
    std::atomic<T> outputLevel { T (0) };
    // Editor panels showing the level, counted by the panels on the message thread. While
    // none does, a block whose output nothing reads is not rendered for the level alone.
    std::atomic<int> levelViewers { 0 };
    // Message thread only.
    juce::Value outputLevelValue;

private:
    void setParamValAt (int position, T value) noexcept override;
};
