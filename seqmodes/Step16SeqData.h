#pragma once

#include "core/QmUnitSeqData.h"
#include "seqmodes/Step16DataUnit.h"

// The "Step16" mode's step data: twelve units, one per snapshot, with the mode's 272
// parameter identifiers and the snapshot tree "Step16_Snapshot".
//
// Writers: the parameter listener (any thread that changes a parameter), state load and
// snapshot copy (message thread). Reader: the Step16 engine on the audio thread, through
// the units' atomics. The identifier list and the trees belong to the message thread.
class Step16SeqData : public QmUnitSeqData<Step16DataUnit>
{
public:
    static constexpr int numSteps = Step16DataUnit::numSteps;
    static constexpr int numParams = 272;

    // First identifier position of each group after the note rows (positions 0 to 223).
    static constexpr int stepActPos = NoteRowsDataUnit::numRowParams;
    static constexpr int divMulPos = 240;
    static constexpr int probPos = 256;

    Step16SeqData();

    void createParamMap() override;

    // Kind 0 pitch, 1 octave, 2 velocity, 3 gate of `step`; any other kind does nothing.
    void updateModActiveStates (int kind, int step, int slot, int snapshot);

    // The value that parameter `position` of paramIds shows for unit `snapshot`: what a
    // snapshot recall writes back into the parameters.
    double getParamValAt (int position, int snapshot) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;

private:
    void setParamValAt (int position, float value, int snapshot) noexcept override;
};
