/*
 * Maps the flat parameter list onto three modulatable values, the chance and the two range bounds,
 * and twelve key switches. Positions 1 to 15 form three groups of five, and the keys follow from
 * 16 to 27. createParamMap() and setEffectParam() must agree on this layout.
 */
#include "midifx/MidiFxNoteChanceData.h"

MidiFxNoteChanceData::MidiFxNoteChanceData()
{
    for (auto& key : targetKeys)
        key.store (true);
}

void MidiFxNoteChanceData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Chance");
    paramIds.clear();
    paramIds.add ("fx_chance_onoff");

    for (const char* stem : { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" })
        MidiFxModSlots::addParamIds (paramIds, stem);

    for (int k = 1; k <= numKeys; ++k)
        paramIds.add ("fx_chance_tarkey" + juce::String (k));
}

void MidiFxNoteChanceData::setEffectParam (int position, float value)
{
    if (position >= 16 && position < 16 + numKeys)
    {
        targetKeys[static_cast<size_t> (position - 16)].exchange (value > 0.5f);
        // The flag has to follow the key. Raised first, it could be cleared by the engine while
        // the old key is copied, and the change would go unnoticed.
        keysChanged.exchange (true);
        return;
    }

    if (position > 15)
        return;

    // Position 9 gives group 1 and field 3. Field 0 is the value itself, so field 3 goes to
    // storeListed() as 2, the depth 1 of the upper bound, "fx_chance_tarhi_moddep1".
    const int group = (position - 1) / 5;
    const int field = (position - 1) % 5;

    if (field == 0)
        (group == 0 ? chance : (group == 1 ? upperBound : lowerBound)).exchange (value);
    else
        (group == 0 ? chanceMod : (group == 1 ? upperMod : lowerMod)).storeListed (field - 1, value);
}

void MidiFxNoteChanceData::updateModActiveStates (int group)
{
    if (group == 0)
        chanceMod.updateActive();
    else if (group == 1)
        upperMod.updateActive();
    else if (group == 2)
        lowerMod.updateActive();
}

void MidiFxNoteChanceData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_chance_ch", chance.load(), nullptr);
    presetTree.setProperty ("fx_chance_tarhi", upperBound.load(), nullptr);
    presetTree.setProperty ("fx_chance_tarlo", lowerBound.load(), nullptr);
    chanceMod.writeToTree (presetTree, "fx_chance_ch");
    upperMod.writeToTree (presetTree, "fx_chance_tarhi");
    lowerMod.writeToTree (presetTree, "fx_chance_tarlo");

    for (int k = 0; k < numKeys; ++k)
        presetTree.setProperty ("fx_chance_tarkey" + juce::String (k + 1), targetKeys[static_cast<size_t> (k)].load(), nullptr);
}
