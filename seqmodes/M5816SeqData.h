#pragma once

#include "core/QmUnitSeqData.h"
#include "seqmodes/M5816DataUnit.h"

// The "M5816" mode's step data: twelve units, one per snapshot, with the mode's 416
// parameter identifiers and the snapshot tree "M5816_Snapshot".
//
// Writers: the parameter listener (any thread that changes a parameter), state load and
// snapshot copy (message thread). Reader: the M5816 engine on the audio thread, through the
// units' atomics. The identifier list and the trees belong to the message thread.
class M5816SeqData : public QmUnitSeqData<M5816DataUnit>
{
public:
    static constexpr int numSteps = M5816DataUnit::numSteps;
    static constexpr int numParams = 416;

    // First identifier position of each group after the note rows (positions 0 to 223).
    static constexpr int countPos = NoteRowsDataUnit::numRowParams;
    static constexpr int subOnPos = 240;
    static constexpr int subTiePos = 304;
    static constexpr int slidePos = 352;
    static constexpr int skipPos = 368;
    static constexpr int onPos = 384;
    static constexpr int probPos = 400;

    M5816SeqData();

    void createParamMap() override;

    // Kind 0 pitch (slots `slot` and `slot` + 1), 1 octave, 2 velocity, 3 gate of `step`;
    // any other kind does nothing.
    void updateModActiveStates (int kind, int step, int slot, int snapshot);

    // The value that parameter `position` of paramIds shows for unit `snapshot` (switches
    // as 0 or 1): what a snapshot recall writes back into the parameters.
    double getParamValAt (int position, int snapshot) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;

private:
    void setParamValAt (int position, float value, int snapshot) noexcept override;
};
