/*
 * Holds three modulatable velocity values and moves a curve from its editors or a stored text to
 * the audio thread. Both curve sources repair their points first and then meet in storeCurve,
 * which updates the saved and pending copies together. The audio side takes the pending copy when
 * the flag is up, while saving reads the other one. Parameters go straight to atomics or slots.
 */
#include "midifx/MidiFxVeloData.h"

#include "params/QmFloatTableText.h"

#include <cmath>

MidiFxVeloData::MidiFxVeloData()
    : pendingCurve (makeDefaultCurve()),
      savedCurve (pendingCurve)
{
}

MidiFxVeloData::Curve MidiFxVeloData::makeDefaultCurve() noexcept
{
    Curve curve {};

    // A nearly straight line: the last point is 1023 * 0.0009765, about 0.999, so it stays just
    // under 1.
    for (int j = 0; j < curveSize; ++j)
        curve[static_cast<size_t> (j)] = static_cast<float> (j) * 0.0009765f;

    return curve;
}

void MidiFxVeloData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Velocity");
    paramIds.clear();

    for (const char* stem : { "fx_vel_rnd", "fx_vel_rnghi", "fx_vel_rnglo" })
        MidiFxModSlots::addParamIds (paramIds, stem);

    // Inserting at the front shifts the fifteen ids above to positions 1 to 15, in three groups of
    // five, as setEffectParam's arithmetic requires.
    paramIds.insert (0, "fx_vel_onoff");
}

void MidiFxVeloData::setEffectParam (int position, float value)
{
    if (position > 15)
        return;

    // Position 8 gives group 1 and field 2, which is slot 1 of upperMod; position 6 gives field 0,
    // the upper bound itself.
    const int group = (position - 1) / 5;
    const int field = (position - 1) % 5;

    if (field == 0)
        (group == 0 ? randomness : (group == 1 ? upperBound : lowerBound)).exchange (value);
    else
        (group == 0 ? rndMod : (group == 1 ? upperMod : lowerMod)).storeListed (field - 1, value);
}

void MidiFxVeloData::updateModActiveStates (int group)
{
    if (group == 0)
        rndMod.updateActive();
    else if (group == 1)
        upperMod.updateActive();
    else if (group == 2)
        lowerMod.updateActive();
}

void MidiFxVeloData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_vel_rnd", randomness.load(), nullptr);
    rndMod.writeToTree (presetTree, "fx_vel_rnd");
    presetTree.setProperty ("fx_vel_rnghi", upperBound.load(), nullptr);
    upperMod.writeToTree (presetTree, "fx_vel_rnghi");
    presetTree.setProperty ("fx_vel_rnglo", lowerBound.load(), nullptr);
    lowerMod.writeToTree (presetTree, "fx_vel_rnglo");
}

float MidiFxVeloData::repairPoint (float v) noexcept
{
    // Infinity is caught here too, so it becomes 0 and not 1.
    if (! std::isfinite (v) || v < 0.0f)
        return 0.0f;

    return v > 1.0f ? 1.0f : v;
}

void MidiFxVeloData::getTabelStateAsString (juce::String& text) const
{
    Curve copy;

    {
        const juce::ScopedLock sl (dataLock);
        copy = savedCurve;
    }

    // Encoding works on the copy after the lock is released, so the audio side is not shut out
    // during the conversion.
    text = QmFloatTableText::encode (copy.data(), curveSize);
}

bool MidiFxVeloData::setTableStateFromString (const juce::String& text)
{
    // Only a whole curve in exactly the saved form is taken; anything else changes nothing.
    Curve curve {};

    if (! QmFloatTableText::decodeExact (text.trim(), curve.data(), curveSize))
        return false;

    for (auto& point : curve)
        point = repairPoint (point);

    storeCurve (curve);
    return true;
}

bool MidiFxVeloData::setNewCurve (const float* points, int numPoints)
{
    if (points == nullptr || numPoints != curveSize)
        return false;

    Curve curve {};

    for (int i = 0; i < curveSize; ++i)
        curve[static_cast<size_t> (i)] = repairPoint (points[i]);

    storeCurve (curve);
    return true;
}

void MidiFxVeloData::storeCurve (const Curve& curve)
{
    const juce::ScopedLock sl (dataLock);
    // Lowering the flag lets the audio side's unlocked test turn away while the copies change; it
    // rises again once both are complete.
    curveChanged = false;
    pendingCurve = curve;
    savedCurve = curve;
    curveChanged = true;
}

MidiFxVeloData::Curve MidiFxVeloData::getSavedCurve() const
{
    const juce::ScopedLock sl (dataLock);
    return savedCurve;
}

bool MidiFxVeloData::takePendingCurve (Curve& dest) noexcept
{
    if (! curveChanged.load())
        return false;

    const juce::ScopedTryLock tl (dataLock);

    // The flag is untouched, so the curve waits for a later call.
    if (! tl.isLocked())
        return false;

    dest = pendingCurve;
    // Cleared while the lock is still held, so a curve stored afterwards raises the flag anew and
    // is not lost.
    curveChanged = false;
    return true;
}
