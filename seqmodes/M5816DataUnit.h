#pragma once

#include "seqmodes/NoteRowsDataUnit.h"

// One snapshot of the "M5816" mode: sixteen steps, each with the note rows (pitch,
// octave, velocity and gate with their modulation slots), a sub-step count that divides
// the step ("/4", "/3", "/2"), plays it once ("x1") or stretches it ("x2" to "x4"), four
// sub-step switches, three sub-step ties, slide, skip, on and probability.
//
// Writers and reader as for the note rows: every field is its own atomic.
class M5816DataUnit : public NoteRowsDataUnit
{
public:
    static constexpr int numSubSteps = 4;
    static constexpr int numTies = numSubSteps - 1;
    static constexpr int maxSubStepCount = 6;
    static constexpr int plainSubStepCount = 3;     // "x1"

    M5816DataUnit() noexcept;

    // Every field to its init value. The snapshot index stays.
    void init() noexcept;

    // The unit's tree state: 30 properties per step; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): numbers that are missing or not finite take
    // the key's default, values are clamped to their parameter ranges, and the
    // modulation-active flags are recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field (snapshot copy); the snapshot index is not copied.
    void copyFrom (const M5816DataUnit& other) noexcept;

    int snapshotIndex = 0;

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
