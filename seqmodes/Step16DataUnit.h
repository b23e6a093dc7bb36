#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the "Step16" mode: sixteen steps, each with pitch (two modulation
// slots), octave, velocity and gate (one slot each), a step action, a divide-or-repeat
// choice for actions 1 to 3, and a probability.
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load and snapshot copy. Reader: the audio thread. Every field is its own atomic.
class Step16DataUnit
{
public:
    static constexpr int numSteps = 16;
    static constexpr int maxSource = 12;
    static constexpr int maxStepAct = 7;
    static constexpr float initVelocity = 0.63f;
    static constexpr float initGate = 0.5f;

    // Modulation-active kinds.
    enum Kind { kindPitch = 0, kindOctave = 1, kindVelocity = 2, kindGate = 3 };

    Step16DataUnit() noexcept;

    // Every field to its init value. The snapshot index stays.
    void init() noexcept;

    // Recomputes one modulation-active flag of a step from its slots.
    void updateModActive (int kind, int step) noexcept;

    // The unit's tree state: 21 properties per step, 336 in all; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const;

    // Loads from a stored tree (outside input): numbers that are missing or not finite take
    // the field's init value, values are clamped to their parameter ranges, and the
    // modulation-active flags are recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree);

    // Field by field (snapshot copy); the snapshot index is not copied.
    void copyFrom (const Step16DataUnit& other) noexcept;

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

    std::array<std::atomic<int>, numSteps> stepAct;
    std::array<std::atomic<int>, numSteps> stepActDivMul;
    std::array<std::atomic<float>, numSteps> prob;

    Step16DataUnit (const Step16DataUnit&) = delete;
    Step16DataUnit& operator= (const Step16DataUnit&) = delete;
};
