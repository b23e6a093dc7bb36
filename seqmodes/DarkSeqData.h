#pragma once

#include "core/QmUnitSeqData.h"
#include "seqmodes/DarkDataUnit.h"

#include <array>

// The "Dark" mode's step data: twelve units, one per snapshot, with the mode's 112
// parameter identifiers and the snapshot tree "Dark_Snapshot".
//
// Writers: the parameter listener (any thread that changes a parameter), state load and
// snapshot copy (message thread). Reader: the Dark engine on the audio thread, through the
// units' atomics. The identifier list and the trees belong to the message thread.
class DarkSeqData : public QmUnitSeqData<DarkDataUnit, double>
{
public:
    static constexpr int numSteps = DarkDataUnit::numSteps;
    static constexpr int numParams = 112;

    // Identifier positions of the groups.
    static constexpr int pitchPos = 0;
    static constexpr int sourcePos = 16;
    static constexpr int depthPos = 48;
    static constexpr int buttonAPos = 80;
    static constexpr int buttonBPos = 96;

    DarkSeqData();

    void createParamMap() override;

    // Kind 0 recomputes the pitch modulation flag of `step` from slot `firstSlot` and the
    // one after it; any other kind does nothing.
    void updateModActiveStates (int kind, int step, int firstSlot, int snapshot);
    void updateJumpState (int snapshot);
    void updateStopPos (int snapshot);

    // The value that parameter `position` of paramIds shows for unit `snapshot` (flags as
    // 0 or 1): what a snapshot recall writes back into the parameters.
    double getParamValAt (int position, int snapshot) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;

    // Step of each of the 32 slot identifiers and first slot of each step.
    std::array<int, 2 * numSteps> slotStep {};
    std::array<int, numSteps> stepFirstSlot {};

private:
    void setParamValAt (int position, double value, int snapshot) noexcept override;
};
