/*
 * Maps a flat parameter position to a field of one snapshot's unit, for writing and for reading
 * back. Positions 0 to 223 are the note rows, followed by three groups of 16 for action,
 * divide-or-repeat and probability. The order in which createParamMap adds the identifiers defines
 * these positions, so it must change together with the group constants in the header.
 */
#include "seqmodes/Step16SeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

Step16SeqData::Step16SeqData()
    : QmUnitSeqData ("Step16_Snapshot")
{
    init();
    buildDefaultTree();
}

void Step16SeqData::createParamMap()
{
    paramIds.clearQuick();

    const auto addRow = [this] (const char* family, const char* suffix)
    {
        // Identifiers count steps from 1, array indices from 0.
        for (int n = 1; n <= numSteps; ++n)
            paramIds.add (family + juce::String (n) + suffix);
    };

    NoteRowsDataUnit::addParamIds (paramIds, "step16_");

    for (const char* family : { "step16_stepact", "step16_stepactdivmul", "step16_prob" })
        addRow (family, "");

    // 224 row parameters plus 3 x 16 make 272.
    jassert (paramIds.size() == numParams);
}

void Step16SeqData::setParamValAt (int p, float value, int snapshot) noexcept
{
    // A bad position, snapshot or non-finite value is dropped and the stored value stays.
    if (p < 0 || p >= numParams || snapshot < 0 || snapshot >= numUnits || ! std::isfinite (value))
        return;

    auto& u = units[(size_t) snapshot];
    // Action codes index tables on the audio thread: keep them in range.
    const auto whole = [value] (int hi) { return qm::qmdsp::truncWithin (value, 0, hi); };
    // Position 245 lies in the group starting at 240, so it is index 5, the sixth step.
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    // The tests run in ascending order, so each needs only the upper end of its group.
    if (p < stepActPos)       u.setRowParam (p, value);
    else if (p < divMulPos)   u.stepAct[at (stepActPos)].store (whole (Step16DataUnit::maxStepAct));
    else if (p < probPos)     u.stepActDivMul[at (divMulPos)].store (whole (1));
    else                      u.prob[at (probPos)].store (value);
}

// Mirrors the group layout of setParamValAt; a position outside the list reads as 0.
double Step16SeqData::getParamValAt (int p, int snapshot) const noexcept
{
    if (p < 0 || p >= numParams)
        return 0.0;

    const auto& u = getUnit (snapshot);
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    if (p < stepActPos)  return u.getRowParam (p);
    if (p < divMulPos)   return u.stepAct[at (stepActPos)].load();
    if (p < probPos)     return u.stepActDivMul[at (divMulPos)].load();
    return u.prob[at (probPos)].load();
}

void Step16SeqData::updateModActiveStates (int kind, int step, int slot, int snapshot)
{
    if (snapshot < 0 || snapshot >= numUnits)
        return;

    // A step's flag always comes from its own slots.
    juce::ignoreUnused (slot);
    units[(size_t) snapshot].updateModActive (kind, step);
}

// On false, `value` is left as the caller had it.
bool Step16SeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    if (position < 0 || position >= numParams)
        return false;

    value = (float) getParamValAt (position, snapshot);
    return true;
}
