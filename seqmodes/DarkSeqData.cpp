/*
 * Maps the mode's flat parameter positions onto the fields of the snapshot units. The positions
 * form five consecutive groups, and the order in which createParamMap adds identifiers has to
 * agree with the group constants that setParamValAt and getParamValAt compare against. A write to
 * a source, depth or button B also refreshes the value derived from it in the same call, so
 * parameter changes need no separate update.
 */
#include "seqmodes/DarkSeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

DarkSeqData::DarkSeqData()
    : QmUnitSeqData ("Dark_Snapshot")
{
    // Integer division pairs the slots: 4 and 5 both give step 2.
    for (int i = 0; i < 2 * numSteps; ++i)
        slotStep[(size_t) i] = i / 2;

    for (int i = 0; i < numSteps; ++i)
        stepFirstSlot[(size_t) i] = 2 * i;

    init();
    buildDefaultTree();
}

void DarkSeqData::createParamMap()
{
    paramIds.clearQuick();

    for (int n = 1; n <= numSteps; ++n)
        paramIds.add ("darkseq_pitch" + juce::String (n));

    // All 32 sources come before all 32 depths. "darkseq_pitch3_modsrc2" is at 16 + 2 * 2 + 1 = 21
    // and its depth at 48 + 5 = 53; setParamValAt turns both back into slot 5, and slotStep[5] is
    // step 2.
    for (const char* part : { "_modsrc", "_moddep" })
        for (int n = 1; n <= numSteps; ++n)
            for (int k = 1; k <= 2; ++k)
                paramIds.add ("darkseq_pitch" + juce::String (n) + part + juce::String (k));

    for (const char* family : { "darkseq_buttona", "darkseq_buttonb" })
        for (int n = 1; n <= numSteps; ++n)
            paramIds.add (family + juce::String (n));

    // 16 + 32 + 32 + 16 + 16 = 112.
    jassert (paramIds.size() == numParams);
}

void DarkSeqData::setParamValAt (int p, double value, int snapshot) noexcept
{
    if (p < 0 || p >= numParams || snapshot < 0 || snapshot >= numUnits || ! std::isfinite (value))
        return;

    auto& u = units[(size_t) snapshot];
    // Buttons and sources index tables on the audio thread: keep them in range whatever arrives.
    const auto whole = [value] (int hi) { return qm::qmdsp::truncWithin (value, 0, hi); };

    // The groups are tested in ascending order, so each branch needs only its upper bound; the
    // lower one follows from the tests before it.
    if (p < sourcePos)
    {
        u.pitch[(size_t) (p - pitchPos)].store ((float) value);
    }
    else if (p < depthPos)
    {
        u.pitchModSource[(size_t) (p - sourcePos)].store (whole (DarkDataUnit::maxSource));
        u.updateModActive (slotStep[(size_t) (p - sourcePos)]);
    }
    else if (p < buttonAPos)
    {
        u.pitchModDepth[(size_t) (p - depthPos)].store (value);
        u.updateModActive (slotStep[(size_t) (p - depthPos)]);
    }
    else if (p < buttonBPos)
    {
        u.buttonA[(size_t) (p - buttonAPos)].store (whole (DarkDataUnit::maxButton));
    }
    else
    {
        u.buttonB[(size_t) (p - buttonBPos)].store (whole (DarkDataUnit::maxButton));
        // The unit's packed jump word does not follow a button store by itself.
        u.updateJumpState();
    }
}

double DarkSeqData::getParamValAt (int p, int snapshot) const noexcept
{
    if (p < 0 || p >= numParams)
        return 0.0;

    const auto& u = getUnit (snapshot);

    // Same ascending tests as in setParamValAt; a change to the group layout has to be made in
    // both. The integer fields convert to double exactly.
    if (p < sourcePos)  return u.pitch[(size_t) (p - pitchPos)].load();
    if (p < depthPos)   return u.pitchModSource[(size_t) (p - sourcePos)].load();
    if (p < buttonAPos) return u.pitchModDepth[(size_t) (p - depthPos)].load();
    if (p < buttonBPos) return u.buttonA[(size_t) (p - buttonAPos)].load();
    return u.buttonB[(size_t) (p - buttonBPos)].load();
}

void DarkSeqData::updateModActiveStates (int kind, int step, int firstSlot, int snapshot)
{
    if (kind != 0 || snapshot < 0 || snapshot >= numUnits || step < 0 || step >= numSteps)
        return;

    // The flag of a step always comes from its own two slots.
    juce::ignoreUnused (firstSlot);
    // The kind check above leaves only the pitch flags, the one set of flags a unit has.
    units[(size_t) snapshot].updateModActive (step);
}

void DarkSeqData::updateJumpState (int snapshot)
{
    if (snapshot >= 0 && snapshot < numUnits)
        units[(size_t) snapshot].updateJumpState();
}

void DarkSeqData::updateStopPos (int snapshot)
{
    // Jump and stop positions are published together.
    updateJumpState (snapshot);
}

bool DarkSeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    if (position < 0 || position >= numParams)
        return false;

    // Depths are held as double and narrowed to float here.
    value = (float) getParamValAt (position, snapshot);
    return true;
}
