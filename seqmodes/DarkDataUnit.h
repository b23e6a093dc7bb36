#pragma once

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>
#include <cstdint>

// One snapshot of the "Dark" mode: sixteen pitch knobs (two rows of eight) with two
// modulation slots each, a trigger button A (0 on, 1 off, 2 skip) and a flow button B
// (0 continue, 1 jump mark, 2 stop mark) per step.
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load and snapshot copy. Reader: the audio thread. Every field is its own atomic.
// The jump and stop positions are derived from the sixteen button B values and published
// together in one packed atomic, so a reader never sees a mix of an old and a new set.
class DarkDataUnit
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numSlots = 2 * numSteps;
    static constexpr int maxButton = 2;
    static constexpr int maxSource = 12;

    enum ButtonA { trigOn = 0, trigOff = 1, trigSkip = 2 };
    enum ButtonB { flowCont = 0, flowJump = 1, flowStop = 2 };

    // Derived from the button B values: jump count, the lowest jump mark, the highest one
    // when there are two or more (-1 otherwise), and the highest stop mark; -1 for none.
    struct JumpState
    {
        int jumpCount = 0;
        int firstJump = -1;
        int lastJump = -1;
        int stopPos = -1;

        bool operator== (const JumpState&) const = default;
    };

    DarkDataUnit() noexcept;

    // Every field to its init value, derived values included. The snapshot index stays.
    void init() noexcept;

    // Recomputes the step's modulation-active flag from its two slots.
    void updateModActive (int step) noexcept;

    // Recomputes the derived jump and stop values from the button B values.
    void updateJumpState() noexcept;

    JumpState getJumpState() const noexcept { return unpack (jumpState.load()); }

    static JumpState computeJumpState (const std::array<int, numSteps>& buttonBValues) noexcept;

    // The unit's tree state: 132 properties; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): numbers that are missing or not finite take
    // the key's default, everything is clamped to its parameter range, and the derived
    // values and modulation-active flags are recomputed rather than taken from the tree.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field (snapshot copy); the snapshot index is not copied.
    void copyFrom (const DarkDataUnit& other) noexcept;

    int snapshotIndex = 0;
    std::array<std::atomic<float>, numSteps> pitch;
    std::array<std::atomic<double>, numSlots> pitchModDepth;
    std::array<std::atomic<int>, numSlots> pitchModSource;
    std::array<std::atomic<bool>, numSteps> pitchModActive;
    std::array<std::atomic<int>, numSteps> buttonA;
    std::array<std::atomic<int>, numSteps> buttonB;

    DarkDataUnit (const DarkDataUnit&) = delete;
    DarkDataUnit& operator= (const DarkDataUnit&) = delete;

private:
    static std::uint32_t pack (const JumpState& s) noexcept;
    static JumpState unpack (std::uint32_t word) noexcept;

    // Four bytes: jump count, then first jump, last jump and stop position each plus one.
    std::atomic<std::uint32_t> jumpState { 0 };
};
