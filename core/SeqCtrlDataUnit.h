#pragma once

#include "core/ModulatedControl.h"

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// One snapshot's shared sequencer controls. The audio thread reads the unit of the
// snapshot in use; writers (parameter listener, state load, snapshot copy) store each
// field atomically, so a reader may see one new value among old ones but never a torn one.
class SeqCtrlDataUnit
{
public:
    // Static description of one modulatable control, in tree order.
    struct ControlInfo
    {
        const char* id;         // parameter identifier and tree key
        int kind;               // the number updateModActiveStates takes
        float initValue;
        float minValue;         // parameter range, used to clamp loaded values
        float maxValue;
        float missingDefault;   // value of a key missing from a stored tree
    };

    static constexpr int numControls = 15;
    static constexpr int revSkipMax = 1;

    SeqCtrlDataUnit() noexcept;

    // Every field to its init value: controls, slots and flags, selectors off, revSkip 0.
    void init() noexcept;

    static const ControlInfo& getControlInfo (int index) noexcept;
    ModulatedControl& getControl (int index) noexcept;
    const ModulatedControl& getControl (int index) const noexcept;
    // nullptr for the selectors (13, 14) and any number outside 0 to 16.
    ModulatedControl* getControlForKind (int kind) noexcept;

    // The unit's tree state, one property per key; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): values clamped to their ranges, non-finite
    // numbers read as missing, modulation-active flags recomputed from the loaded slots.
    // revSkip is left alone when the tree lacks its key (states from before it was saved
    // per snapshot), so the parameter restore decides it.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    void copyFrom (const SeqCtrlDataUnit& other) noexcept;

    ModulatedControl dir;
    ModulatedControl clkMul;
    ModulatedControl shuffle;
    ModulatedControl start;
    ModulatedControl size;
    ModulatedControl velo;
    ModulatedControl gate;
    ModulatedControl acc;
    ModulatedControl reset;
    ModulatedControl darkDir1;
    ModulatedControl darkDir2;
    ModulatedControl darkOct1;
    ModulatedControl darkOct2;
    ModulatedControl darkKnobRange;
    ModulatedControl pitchShift;
    std::atomic<bool> veloGlobalStep { false };
    std::atomic<bool> gateGlobalStep { false };
    std::atomic<int> revSkip { 0 };

    SeqCtrlDataUnit (const SeqCtrlDataUnit&) = delete;
    SeqCtrlDataUnit& operator= (const SeqCtrlDataUnit&) = delete;
};
