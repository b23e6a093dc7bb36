/*
 * Maps a flat list of parameter positions onto the CC generator's slots and copies the slots back
 * into a preset tree. createParamMap() fixes the order of the identifiers, and setEffectParam()
 * decodes a position by that same order, so the two must change together. updateVtState() writes
 * the slot values under the same names.
 */
#include "midifx/MidiFxCcData.h"

#include "midifx/MidiFxValue.h"

void MidiFxCcData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_MidiCC");
    paramIds.clear();
    paramIds.add ("fx_ccctrl_onoff");

    for (int n = 1; n <= numSlots; ++n)
    {
        const auto val = "fx_ccctrl_val" + juce::String (n);
        paramIds.add ("fx_ccctrl_target" + juce::String (n));
        MidiFxModSlots::addParamIds (paramIds, val);
        // The identifier ending in "max" carries the slot's range, and it comes before "min";
        // cases 6 and 7 of setEffectParam() depend on this order.
        paramIds.addArray ({ val + "max", val + "min" });
    }
}

void MidiFxCcData::setEffectParam (int position, float value)
{
    if (position > numSlots * idsPerSlot)
        return;

    // Position 0 is the on/off switch, so the slots count from 1. Position 10 gives slot index 1
    // and field 1, which is "fx_ccctrl_val2".
    auto& slot = slots[static_cast<size_t> ((position - 1) / idsPerSlot)];
    const int field = (position - 1) % idsPerSlot;

    switch (field)
    {
        case 0: slot.target.exchange (qm::midifx::truncToInt (value)); break;
        case 1: slot.value.exchange (value); break;
        case 2: case 3: case 4: case 5: slot.mod.storeListed (field - 2, value); break;
        case 6: slot.range.exchange (value); break;
        case 7: slot.minimum.exchange (value); break;
        default: break;
    }
}

void MidiFxCcData::updateModActiveStates (int slot)
{
    if (slot >= 0 && slot < numSlots)
        slots[static_cast<size_t> (slot)].mod.updateActive();
}

void MidiFxCcData::updateVtState()
{
    // The tree is invalid until createParamMap() has made it, and there is nothing to write to
    // before that.
    if (! presetTree.isValid())
        return;

    for (int n = 1; n <= numSlots; ++n)
    {
        const auto& slot = slots[static_cast<size_t> (n - 1)];
        const auto val = "fx_ccctrl_val" + juce::String (n);

        presetTree.setProperty ("fx_ccctrl_target" + juce::String (n), slot.target.load(), nullptr);
        presetTree.setProperty (val, slot.value.load(), nullptr);
        presetTree.setProperty (val + "max", slot.range.load(), nullptr);
        presetTree.setProperty (val + "min", slot.minimum.load(), nullptr);
        slot.mod.writeToTree (presetTree, val);
    }
}
