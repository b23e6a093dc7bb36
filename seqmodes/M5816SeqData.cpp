/*
 * Maps a flat parameter position to a field of one snapshot's unit, for writing and for reading
 * back. The identifier list, the setter and the getter must keep the same group order and sizes,
 * because a position means nothing beyond its place in that order. The note rows take the first
 * 224 positions and are passed on to the unit; the group start constants divide up the rest.
 */
#include "seqmodes/M5816SeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

M5816SeqData::M5816SeqData()
    : QmUnitSeqData ("M5816_Snapshot")
{
    init();
    buildDefaultTree();
}

void M5816SeqData::createParamMap()
{
    paramIds.clearQuick();

    const auto addRow = [this] (const char* family, const char* suffix)
    {
        for (int n = 1; n <= numSteps; ++n)
            paramIds.add (family + juce::String (n) + suffix);
    };

    NoteRowsDataUnit::addParamIds (paramIds, "m5816_");

    addRow ("m5816_scount", "");

    // Steps form the outer loop to match the step-major arrays, so a position minus its group
    // start is the array index. "m5816_step2_subonoff3" sits at 240 + 4 + 2 = 246 and is entry 6.
    for (int n = 1; n <= numSteps; ++n)
        for (int m = 1; m <= M5816DataUnit::numSubSteps; ++m)
            paramIds.add ("m5816_step" + juce::String (n) + "_subonoff" + juce::String (m));

    for (int n = 1; n <= numSteps; ++n)
        for (int m = 1; m <= M5816DataUnit::numTies; ++m)
            paramIds.add ("m5816_step" + juce::String (n) + "_subconnect" + juce::String (m));

    for (const char* family : { "m5816_sld", "m5816_skip", "m5816_on", "m5816_prob" })
        addRow (family, "");

    // 224 row positions + 16 counts + 64 switches + 48 ties + 4 * 16 step values = 416. A new
    // group changes this sum and the start constants of the groups behind it.
    jassert (paramIds.size() == numParams);
}

void M5816SeqData::setParamValAt (int p, float value, int snapshot) noexcept
{
    if (p < 0 || p >= numParams || snapshot < 0 || snapshot >= numUnits || ! std::isfinite (value))
        return;

    auto& u = units[(size_t) snapshot];
    // Counts index tables on the audio thread: keep them in range whatever arrives.
    const auto whole = [value] (int hi) { return qm::qmdsp::truncWithin (value, 0, hi); };
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    // The tests rise by group start, so the first that holds picks the group. Position 305 gets as
    // far as p < slidePos and becomes tie entry 305 - 304 = 1, the second tie of the first step.
    if (p < countPos)         u.setRowParam (p, value);
    else if (p < subOnPos)    u.subStepCount[at (countPos)].store (whole (M5816DataUnit::maxSubStepCount));
    else if (p < subTiePos)   u.subStepOn[at (subOnPos)].store (value > 0.5f);
    else if (p < slidePos)    u.subStepTie[at (subTiePos)].store (value > 0.5f);
    else if (p < skipPos)     u.slide[at (slidePos)].store (value);
    else if (p < onPos)       u.skip[at (skipPos)].store (value);
    else if (p < probPos)     u.on[at (onPos)].store (value);
    else                      u.prob[at (probPos)].store (value);
}

double M5816SeqData::getParamValAt (int p, int snapshot) const noexcept
{
    if (p < 0 || p >= numParams)
        return 0.0;

    const auto& u = getUnit (snapshot);
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    if (p < countPos)    return u.getRowParam (p);
    if (p < subOnPos)    return u.subStepCount[at (countPos)].load();
    // The 1 and 0 returned for switches fall on either side of the setter's 0.5 threshold, so a
    // value read here can be written back unchanged.
    if (p < subTiePos)   return u.subStepOn[at (subOnPos)].load() ? 1.0 : 0.0;
    if (p < slidePos)    return u.subStepTie[at (subTiePos)].load() ? 1.0 : 0.0;
    if (p < skipPos)     return u.slide[at (slidePos)].load();
    if (p < onPos)       return u.skip[at (skipPos)].load();
    if (p < probPos)     return u.on[at (onPos)].load();
    return u.prob[at (probPos)].load();
}

void M5816SeqData::updateModActiveStates (int kind, int step, int slot, int snapshot)
{
    if (snapshot < 0 || snapshot >= numUnits)
        return;

    // A step's flag always comes from its own slots.
    juce::ignoreUnused (slot);
    // Only the snapshot needs a check above, since the unit itself ignores an unknown kind or a
    // step out of range.
    units[(size_t) snapshot].updateModActive (kind, step);
}

bool M5816SeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    // Returning false leaves value untouched and lets the caller tell a bad position from a stored
    // 0, which getParamValAt alone cannot show.
    if (position < 0 || position >= numParams)
        return false;

    value = (float) getParamValAt (position, snapshot);
    return true;
}
