#pragma once

#include "core/ModulatedControl.h"

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the "Hexa" mode. The mode walks over a hexagon of seven steps: step 0
// is the centre, steps 1 to 6 the ring (6 and 1 are neighbours). Each step has a pitch;
// three weight families steer the move from a ring step, the move from the centre and
// the octave of each note; three probabilities decide trigger, slur and accent.
//
// Pitches and probabilities have two modulation slots, every weight one (its second slot
// stays empty). Writers: parameter listener, state load, snapshot copy (message thread,
// or the host's thread for automation). Reader: the Hexa engine on the audio thread.
class HexaDataUnit
{
public:
    static constexpr int numSteps = 7;
    static constexpr int numStepActions = 5;     // forward, backward, stay, random ring step, centre
    static constexpr int numCenterActions = 7;   // stay, then ring steps 1 to 6
    static constexpr int numOctaves = 5;         // offsets -2 to +2 octaves
    static constexpr float maxPitch = 12.0f;

    HexaDataUnit() noexcept;

    // Every field back to its init value: pitches, weights, probabilities, all slots and
    // flags. ("Initialize All" must not leave stale probabilities behind.)
    void init() noexcept;

    // Derived flags from the slots: each control's modActive and the three family summaries.
    void updateAllModActive() noexcept;
    void updateSummaryFlags() noexcept;

    // The unit's 131 tree properties; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): values clamped to their ranges, non-finite
    // numbers read as missing, modulation-active flags recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field; flags travel with their slots.
    void copyFrom (const HexaDataUnit& other) noexcept;

    static float initStepActionWeight (int index) noexcept   { return index == 0 ? 1.0f : 0.0f; }
    static float initCenterActionWeight (int index) noexcept { return index == 1 ? 1.0f : 0.0f; }
    static float initOctaveWeight (int index) noexcept       { return index == 2 ? 1.0f : 0.0f; }
    static constexpr float initTrigProb = 1.0f;
    static constexpr float initSlurProb = 0.0f;
    static constexpr float initAccProb = 0.0f;

    std::array<ModulatedControl, numSteps> pitch;
    std::array<ModulatedControl, numStepActions> stepAction;
    std::array<ModulatedControl, numCenterActions> centerAction;
    std::array<ModulatedControl, numOctaves> octave;
    ModulatedControl trigProb;
    ModulatedControl slurProb;
    ModulatedControl accProb;

    // True when any weight of the family has an active slot.
    std::atomic<bool> stepActionModActive { false };
    std::atomic<bool> centerActionModActive { false };
    std::atomic<bool> octaveModActive { false };

    HexaDataUnit (const HexaDataUnit&) = delete;
    HexaDataUnit& operator= (const HexaDataUnit&) = delete;
};
