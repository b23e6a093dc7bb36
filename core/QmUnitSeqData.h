#pragma once

#include "core/QmSeqDataBase.h"

#include <array>

// What every mode's data object does the same way with its twelve snapshot units: routes
// a parameter value to them, looks them up, initialises them, copies one onto another and
// hands them the base's unit-state hooks. Unit provides init(), copyFrom(), writeState()
// and readState(); a unit with a snapshotIndex field learns its snapshot here. Value
// is the type parameter values arrive in.
//
// Threads as for QmSeqDataBase: the audio thread only loads the units' atomic fields.
template <typename Unit, typename Value = float>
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

    // Claims an identifier of the list and stores the value in unit `snapshot`; false
    // (nothing stored) otherwise.
    bool isContain (const juce::String& id, Value value, int snapshot)
    {
        const int position = findParam (id);

        if (position < 0)
            return false;

        setParamValAt (position, value, snapshot);
        return true;
    }

    void setParamVal (const juce::String& id, Value value, int snapshot)
    {
        setParamValAt (findParam (id), value, snapshot);
    }

    // Stores a value at a position of the identifier list found beforehand, so a caller
    // with its own lookup (the processor's routing, which may run on the audio thread)
    // skips the linear search of the list.
    void storeAt (int position, Value value, int snapshot) noexcept
    {
        setParamValAt (position, value, snapshot);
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
    // Stores a value at identifier position `position` of unit `snapshot`. A position or
    // snapshot out of range, or a value that is not finite, stores nothing.
    virtual void setParamValAt (int position, Value value, int snapshot) noexcept = 0;

    void writeUnitState (int unitIndex, QmUnitStateWriter& state) const override
    {
        getUnit (unitIndex).writeState (state);
    }

    void readUnitState (int unitIndex, const QmUnitStateReader& state, bool) override
    {
        getUnit (unitIndex).readState (state);
    }
};
