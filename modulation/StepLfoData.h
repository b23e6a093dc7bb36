#pragma once

#include "modulation/ModDataBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// Settings of one modulation unit's 16-step LFO. The parameter listener writes the
// atomics on whatever thread changes a parameter; the step-LFO engine reads them on the
// audio thread and writes the per-step synced rates and the playing step.
template <typename T>
class StepLfoData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int numSteps = 16;
    static constexpr int numWaves = 13;        // 12 is the constant "Bias"
    static constexpr int numSpeeds = 25;
    static constexpr int numStepRateIndices = 26;   // 0 follows the master rate

    StepLfoData();

    // "mod" + (unitIndex + 1) + "_slfo_spd", "_slfo_start", "_slfo_size",
    // "_slfo_stepratemode", "_slfo_swg", then per step n = 1..16 the families "_slfo_w",
    // "_slfo_vl", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" (85 identifiers).
    void createParamMap (int unitIndex);

    // Rate factor 0.1..20 of a Mode 2 rate value 0..1: exactly 1 at 0.5. The factor is
    // stored in single precision also in the double instance.
    static T rateFactorFor (T value) noexcept;

    // Message thread: copies the step the engine published into curStepValue.
    void updateDisplayValues();

    int getUnitIndex() const noexcept   { return unitIndex; }

    std::array<std::atomic<int>, (size_t) numSteps> stepWave;
    std::array<std::atomic<T>, (size_t) numSteps> stepLevel;
    std::array<std::atomic<int>, (size_t) numSteps> stepRateIndex;
    std::array<std::atomic<T>, (size_t) numSteps> stepRateFactor;
    std::array<std::atomic<T>, (size_t) numSteps> stepOn;
    // Written by the engine on the audio thread.
    std::array<std::atomic<T>, (size_t) numSteps> stepRateHz;
    std::atomic<int> stepRateMode { 0 };
    std::atomic<int> speedIndex { 9 };
    std::atomic<int> startStep { 0 };
    std::atomic<int> windowSize { 15 };        // window length minus one
    std::atomic<T> swing { T (0.5) };
    std::atomic<bool> speedChanged { true };
    std::atomic<bool> stepRateChanged { true };

    // Written by the engine on the audio thread: the step now playing, 0..15.
    std::atomic<int> curStep { 0 };
    // Message thread only: the playing step for the editor, and two values the editor's
    // panels share.
    juce::Value curStepValue;
    std::array<juce::Value, 2> editorValues;

private:
    static constexpr int numHeadIds = 5;

    void setParamValAt (int position, T value) noexcept override;

    int unitIndex = 0;
};
