#pragma once

#include "core/ModulatedControl.h"

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the "Acid" mode: sixteen steps, each with a pitch (0..12 semitones above
// the base note), an octave (-2..2), accent and slide switches, an on switch and a
// probability. Pitch, octave, accent, slide and probability carry two modulation slots each;
// the probability's slots use the "seq_on" identifiers and tree keys.
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load, "Initialize All" and the snapshot copy. Reader: the Acid engine on the audio
// thread. Every field is its own atomic.
class AcidDataUnit
{
public:
    static constexpr int numSteps = 16;
    static constexpr int keysPerStep = 31;

    static constexpr float maxPitch = 12.0f;
    static constexpr float minOctave = -2.0f;
    static constexpr float maxOctave = 2.0f;

    AcidDataUnit() noexcept;

    // Every step back to pitch 0, octave 0, accent and slide off, on, probability 1, with
    // empty slots. The snapshot index stays.
    void init() noexcept;

    // Derived flags from the slots of every modulatable field.
    void updateAllModActive() noexcept;

    // The unit's 496 tree properties (31 per step); removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): missing keys take their defaults, values are
    // clamped to their parameter ranges, non-finite numbers read as missing, and the
    // modulation-active flags follow the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field; each flag travels with its slots. The snapshot index stays.
    void copyFrom (const AcidDataUnit& other) noexcept;

    std::atomic<int> snapshotIndex { 0 };

    std::array<ModulatedControl, numSteps> pitch;
    std::array<ModulatedControl, numSteps> octave;
    std::array<ModulatedControl, numSteps> accent;
    std::array<ModulatedControl, numSteps> slide;
    std::array<std::atomic<bool>, numSteps> on;
    std::array<ModulatedControl, numSteps> probability;

    AcidDataUnit (const AcidDataUnit&) = delete;
    AcidDataUnit& operator= (const AcidDataUnit&) = delete;
};
