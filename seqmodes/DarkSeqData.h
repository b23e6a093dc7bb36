#pragma once

#include "engine/QmSeqDataBase.h"
#include "seqmodes/DarkDataUnit.h"

#include <array>

// The "Dark" mode's step data: twelve units, one per snapshot, with the mode's 112
// parameter identifiers and the snapshot tree "Dark_Snapshot".
//
// Writers: the parameter listener (any thread that changes a parameter), state load and
// snapshot copy (message thread). Reader: the Dark engine on the audio thread, through the
// units' atomics. The identifier list and the trees belong to the message thread.
class DarkSeqData : public QmSeqDataBase
{
public:
    static constexpr int numSteps = DarkDataUnit::numSteps;
    static constexpr int numParams = 112;
    static constexpr int numUnits = numSnapshots;

    // Identifier positions of the groups.
    static constexpr int pitchPos = 0;
    static constexpr int sourcePos = 16;
    static constexpr int depthPos = 48;
    static constexpr int buttonAPos = 80;
    static constexpr int buttonBPos = 96;

    DarkSeqData();

    void createParamMap() override;

    // Claims an identifier of the list and stores the value in unit `snapshot`.
    bool isContain (const juce::String& id, double value, int snapshot);
    void setParamVal (const juce::String& id, double value, int snapshot);

    // Kind 0 recomputes the pitch modulation flag of `step` from slot `firstSlot` and the
    // one after it; any other kind does nothing.
    void updateModActiveStates (int kind, int step, int firstSlot, int snapshot);
    void updateJumpState (int snapshot);
    void updateStopPos (int snapshot);

    void init() override;

    // The value that parameter `position` of paramIds shows for unit `snapshot` (flags as
    // 0 or 1): what a snapshot recall writes back into the parameters.
    double getParamValAt (int position, int snapshot) const noexcept;

    // Snapshot copy: every stored field of unit `src` onto unit `dst`.
    void copyUnit (int src, int dst) noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;
    void copySnapshot (int src, int dst) noexcept override { copyUnit (src, dst); }

    // The unit of a snapshot; the index is clamped to 0..11.
    DarkDataUnit& getUnit (int snapshot) noexcept;
    const DarkDataUnit& getUnit (int snapshot) const noexcept;

    std::array<DarkDataUnit, numUnits> units;

    // Step of each of the 32 slot identifiers and first slot of each step.
    std::array<int, 2 * numSteps> slotStep {};
    std::array<int, numSteps> stepFirstSlot {};

protected:
    void writeUnitState (int unitIndex, juce::ValueTree& state) const override;
    void readUnitState (int unitIndex, const juce::ValueTree& state, bool isDefaultState) override;

private:
    void setParamValAt (int position, double value, int snapshot) noexcept;
};
