#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the "M5816" mode: sixteen steps, each with pitch (two modulation
// slots), octave, velocity and gate (one slot each), a sub-step count that divides the
// step ("/4", "/3", "/2"), plays it once ("x1") or stretches it ("x2" to "x4"), four
// sub-step switches, three sub-step ties, slide, skip, on and probability.
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load and snapshot copy. Reader: the audio thread. Every field is its own atomic.
class M5816DataUnit
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numSubSteps = 4;
    static constexpr int numTies = numSubSteps - 1;
    static constexpr int maxSource = 12;
    static constexpr int maxSubStepCount = 6;
    static constexpr int plainSubStepCount = 3;     // "x1"
    static constexpr float initVelocity = 0.63f;
    static constexpr float initGate = 0.5f;

    // Modulation-active kinds.
    enum Kind { kindPitch = 0, kindOctave = 1, kindVelocity = 2, kindGate = 3 };

    M5816DataUnit() noexcept;

    // Every field to its init value. The snapshot index stays.
    void init() noexcept;

    // Recomputes one modulation-active flag of a step from its slots.
    void updateModActive (int kind, int step) noexcept;

    // The unit's tree state: 30 properties per step; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const;

    // Loads from a stored tree (outside input): numbers that are missing or not finite take
    // the key's default, values are clamped to their parameter ranges, and the
    // modulation-active flags are recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree);

    // Field by field (snapshot copy); the snapshot index is not copied.
    void copyFrom (const M5816DataUnit& other) noexcept;

    int snapshotIndex = 0;

    std::array<std::atomic<float>, numSteps> pitch;
    std::array<std::atomic<float>, 2 * numSteps> pitchModDepth;
    std::array<std::atomic<int>, 2 * numSteps> pitchModSource;
    std::array<std::atomic<bool>, numSteps> pitchModActive;

    std::array<std::atomic<float>, numSteps> oct;
    std::array<std::atomic<float>, numSteps> octModDepth;
    std::array<std::atomic<int>, numSteps> octModSource;
    std::array<std::atomic<bool>, numSteps> octModActive;

    std::array<std::atomic<float>, numSteps> velo;
    std::array<std::atomic<float>, numSteps> veloModDepth;
    std::array<std::atomic<int>, numSteps> veloModSource;
    std::array<std::atomic<bool>, numSteps> veloModActive;

    std::array<std::atomic<float>, numSteps> gate;
    std::array<std::atomic<float>, numSteps> gateModDepth;
    std::array<std::atomic<int>, numSteps> gateModSource;
    std::array<std::atomic<bool>, numSteps> gateModActive;

    std::array<std::atomic<int>, numSteps> subStepCount;
    std::array<std::atomic<bool>, numSubSteps * numSteps> subStepOn;   // step-major
    std::array<std::atomic<bool>, numTies * numSteps> subStepTie;      // step-major

    std::array<std::atomic<float>, numSteps> slide;
    std::array<std::atomic<float>, numSteps> skip;
    std::array<std::atomic<float>, numSteps> on;
    std::array<std::atomic<float>, numSteps> prob;

    M5816DataUnit (const M5816DataUnit&) = delete;
    M5816DataUnit& operator= (const M5816DataUnit&) = delete;
};
