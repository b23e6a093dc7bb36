#pragma once

#include "engine/QmSeqDataBase.h"

#include <array>

// What every mode's data object does the same way with its twelve snapshot units: looks
// them up, initialises them, copies one onto another and hands them the base's unit-state
// hooks. Unit provides init(), copyFrom(), getStateForVt() and loadStateFromVt(); a unit
// with a snapshotIndex field learns its snapshot here.
//
// Threads as for QmSeqDataBase: the audio thread only loads the units' atomic fields.
template <typename Unit>
class QmUnitSeqData : public QmSeqDataBase
{
public:
    static constexpr int numUnits = numSnapshots;

    explicit QmUnitSeqData (const juce::Identifier& snapshotTreeType)
        : QmSeqDataBase (snapshotTreeType)
    {
        if constexpr (requires (Unit& u) { u.snapshotIndex = 0; })
            for (int i = 0; i < numUnits; ++i)
                units[(size_t) i].snapshotIndex = i;
    }

    void init() override
    {
        for (auto& u : units)
            u.init();
    }

    // Snapshot copy: every stored field of unit `src` onto unit `dst`. Indices outside
    // 0..11 and src == dst copy nothing.
    void copyUnit (int src, int dst) noexcept
    {
        if (src == dst || src < 0 || src >= numUnits || dst < 0 || dst >= numUnits)
            return;

        units[(size_t) dst].copyFrom (units[(size_t) src]);
    }

    void copySnapshot (int src, int dst) noexcept override { copyUnit (src, dst); }

    // The unit of a snapshot; the index is clamped to 0..11.
    Unit& getUnit (int snapshot) noexcept
    {
        return units[(size_t) juce::jlimit (0, numUnits - 1, snapshot)];
    }

    const Unit& getUnit (int snapshot) const noexcept
    {
        return units[(size_t) juce::jlimit (0, numUnits - 1, snapshot)];
    }

    std::array<Unit, numUnits> units;

protected:
    void writeUnitState (int unitIndex, juce::ValueTree& state) const override
    {
        getUnit (unitIndex).getStateForVt (state);
    }

    void readUnitState (int unitIndex, const juce::ValueTree& state, bool) override
    {
        getUnit (unitIndex).loadStateFromVt (state);
    }
};
