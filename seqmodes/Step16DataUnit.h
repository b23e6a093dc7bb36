#pragma once

#include "seqmodes/NoteRowsDataUnit.h"

// One snapshot of the "Step16" mode: sixteen steps, each with the note rows (pitch,
// octave, velocity and gate with their modulation slots), a step action, a
// divide-or-repeat choice for actions 1 to 3, and a probability.
//
// Writers and reader as for the note rows: every field is its own atomic.
class Step16DataUnit : public NoteRowsDataUnit
{
public:
    static constexpr int maxStepAct = 7;

    Step16DataUnit() noexcept;

    // Every field to its init value. The snapshot index stays.
    void init() noexcept;

    // The unit's tree state: 21 properties per step, 336 in all; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): numbers that are missing or not finite take
    // the field's init value, values are clamped to their parameter ranges, and the
    // modulation-active flags are recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field (snapshot copy); the snapshot index is not copied.
    void copyFrom (const Step16DataUnit& other) noexcept;

    int snapshotIndex = 0;

    std::array<std::atomic<int>, numSteps> stepAct;
    std::array<std::atomic<int>, numSteps> stepActDivMul;
    std::array<std::atomic<float>, numSteps> prob;

    Step16DataUnit (const Step16DataUnit&) = delete;
    Step16DataUnit& operator= (const Step16DataUnit&) = delete;
};
