#include "Step16SeqData.h"

#include <cmath>

Step16SeqData::Step16SeqData()
    : QmSeqDataBase ("Step16_Snapshot")
{
    for (int i = 0; i < numUnits; ++i)
        units[(size_t) i].snapshotIndex = i;

    for (int i = 0; i < 2 * numSteps; ++i)
        slotStep[(size_t) i] = i / 2;

    for (int i = 0; i < numSteps; ++i)
        stepFirstSlot[(size_t) i] = 2 * i;

    init();
    buildDefaultTree();
}

void Step16SeqData::createParamMap()
{
    paramIds.clearQuick();

    const auto addRow = [this] (const char* family, const char* suffix)
    {
        for (int n = 1; n <= numSteps; ++n)
            paramIds.add (family + juce::String (n) + suffix);
    };

    addRow ("step16_pitch", "");

    for (const char* part : { "_modsrc", "_moddep" })
        for (int n = 1; n <= numSteps; ++n)
            for (int k = 1; k <= 2; ++k)
                paramIds.add ("step16_pitch" + juce::String (n) + part + juce::String (k));

    for (const char* family : { "step16_oct", "step16_velo", "step16_gate" })
    {
        addRow (family, "");
        addRow (family, "_modsrc1");
        addRow (family, "_moddep1");
    }

    for (const char* family : { "step16_stepact", "step16_stepactdivmul", "step16_prob" })
        addRow (family, "");

    jassert (paramIds.size() == numParams);
}

bool Step16SeqData::isContain (const juce::String& id, float value, int snapshot)
{
    const int position = findParam (id);

    if (position < 0)
        return false;

    setParamValAt (position, value, snapshot);
    return true;
}

void Step16SeqData::setParamVal (const juce::String& id, float value, int snapshot)
{
    setParamValAt (findParam (id), value, snapshot);
}

void Step16SeqData::setParamValAt (int p, float value, int snapshot) noexcept
{
    if (p < 0 || p >= numParams || snapshot < 0 || snapshot >= numUnits || ! std::isfinite (value))
        return;

    auto& u = units[(size_t) snapshot];
    // Sources and action codes index tables on the audio thread: keep them in range.
    const auto whole = [value] (int hi) { return (int) juce::jlimit (0.0f, (float) hi, std::trunc (value)); };
    const auto source = [&] { return whole (Step16DataUnit::maxSource); };
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };
    using U = Step16DataUnit;

    if (p < pitchSrcPos)      u.pitch[at (pitchPos)].store (value);
    else if (p < pitchDepPos) { u.pitchModSource[at (pitchSrcPos)].store (source()); u.updateModActive (U::kindPitch, slotStep[at (pitchSrcPos)]); }
    else if (p < octPos)      { u.pitchModDepth[at (pitchDepPos)].store (value);     u.updateModActive (U::kindPitch, slotStep[at (pitchDepPos)]); }
    else if (p < octSrcPos)   u.oct[at (octPos)].store (value);
    else if (p < octDepPos)   { u.octModSource[at (octSrcPos)].store (source());     u.updateModActive (U::kindOctave, p - octSrcPos); }
    else if (p < veloPos)     { u.octModDepth[at (octDepPos)].store (value);         u.updateModActive (U::kindOctave, p - octDepPos); }
    else if (p < veloSrcPos)  u.velo[at (veloPos)].store (value);
    else if (p < veloDepPos)  { u.veloModSource[at (veloSrcPos)].store (source());   u.updateModActive (U::kindVelocity, p - veloSrcPos); }
    else if (p < gatePos)     { u.veloModDepth[at (veloDepPos)].store (value);       u.updateModActive (U::kindVelocity, p - veloDepPos); }
    else if (p < gateSrcPos)  u.gate[at (gatePos)].store (value);
    else if (p < gateDepPos)  { u.gateModSource[at (gateSrcPos)].store (source());   u.updateModActive (U::kindGate, p - gateSrcPos); }
    else if (p < stepActPos)  { u.gateModDepth[at (gateDepPos)].store (value);       u.updateModActive (U::kindGate, p - gateDepPos); }
    else if (p < divMulPos)   u.stepAct[at (stepActPos)].store (whole (U::maxStepAct));
    else if (p < probPos)     u.stepActDivMul[at (divMulPos)].store (whole (1));
    else                      u.prob[at (probPos)].store (value);
}

double Step16SeqData::getParamValAt (int p, int snapshot) const noexcept
{
    if (p < 0 || p >= numParams)
        return 0.0;

    const auto& u = getUnit (snapshot);
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    if (p < pitchSrcPos) return u.pitch[at (pitchPos)].load();
    if (p < pitchDepPos) return u.pitchModSource[at (pitchSrcPos)].load();
    if (p < octPos)      return u.pitchModDepth[at (pitchDepPos)].load();
    if (p < octSrcPos)   return u.oct[at (octPos)].load();
    if (p < octDepPos)   return u.octModSource[at (octSrcPos)].load();
    if (p < veloPos)     return u.octModDepth[at (octDepPos)].load();
    if (p < veloSrcPos)  return u.velo[at (veloPos)].load();
    if (p < veloDepPos)  return u.veloModSource[at (veloSrcPos)].load();
    if (p < gatePos)     return u.veloModDepth[at (veloDepPos)].load();
    if (p < gateSrcPos)  return u.gate[at (gatePos)].load();
    if (p < gateDepPos)  return u.gateModSource[at (gateSrcPos)].load();
    if (p < stepActPos)  return u.gateModDepth[at (gateDepPos)].load();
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

void Step16SeqData::init()
{
    for (auto& u : units)
        u.init();
}

bool Step16SeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    if (position < 0 || position >= numParams)
        return false;

    value = (float) getParamValAt (position, snapshot);
    return true;
}

void Step16SeqData::copyUnit (int src, int dst) noexcept
{
    if (src == dst || src < 0 || src >= numUnits || dst < 0 || dst >= numUnits)
        return;

    units[(size_t) dst].copyFrom (units[(size_t) src]);
}

Step16DataUnit& Step16SeqData::getUnit (int snapshot) noexcept
{
    return units[(size_t) juce::jlimit (0, numUnits - 1, snapshot)];
}

const Step16DataUnit& Step16SeqData::getUnit (int snapshot) const noexcept
{
    return units[(size_t) juce::jlimit (0, numUnits - 1, snapshot)];
}

void Step16SeqData::writeUnitState (int unitIndex, juce::ValueTree& state) const
{
    getUnit (unitIndex).getStateForVt (state);
}

void Step16SeqData::readUnitState (int unitIndex, const juce::ValueTree& state, bool)
{
    getUnit (unitIndex).loadStateFromVt (state);
}
