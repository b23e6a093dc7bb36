/*
 * Holds the parameter order, the storing and the preset output for mod wheel, aftertouch and pitch
 * bend. createParamMap() lists the identifiers in groups, and the case numbers in setEffectParam()
 * are their positions in that list. An identifier inserted in the middle shifts the case numbers
 * after it. updateVtState() goes by name and does not depend on the order.
 */
#include "midifx/MidiFxMidiCtrlData.h"

void MidiFxMidiCtrlData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_MidiCtrl");
    paramIds.clear();

    paramIds.add ("fx_midictrl_onoff");
    // addParamIds() appends five identifiers, the value and its four slot fields. With the two
    // range ends a group takes seven positions, so the next one opens at 8.
    MidiFxModSlots::addParamIds (paramIds, "fx_midictrl_mw");
    paramIds.addArray ({ "fx_midictrl_mwmin", "fx_midictrl_mwmax" });
    MidiFxModSlots::addParamIds (paramIds, "fx_midictrl_at");
    paramIds.addArray ({ "fx_midictrl_atmin", "fx_midictrl_atmax" });
    MidiFxModSlots::addParamIds (paramIds, "fx_midictrl_pb");
    // Pitch bend has no minimum, so its group is one identifier shorter and the list ends at
    // position 20.
    paramIds.add ("fx_midictrl_pbmax");
}

void MidiFxMidiCtrlData::setEffectParam (int position, float value)
{
    // Positions 1, 8 and 15 open the groups of mod wheel, aftertouch and pitch bend.
    switch (position)
    {
        // The minimum comes before the range here, the reverse of the order in MidiFxCcData. The
        // identifiers ending in "max" hold the range. As an example of the slot fields, position
        // 11 becomes field 2 of the aftertouch slots, which is depth 1, "fx_midictrl_at_moddep1".
        case 1: modWheel.exchange (value); break;
        case 2: case 3: case 4: case 5: modWheelMod.storeListed (position - 2, value); break;
        case 6: modWheelMin.exchange (value); break;
        case 7: modWheelRange.exchange (value); break;
        case 8: aftertouch.exchange (value); break;
        case 9: case 10: case 11: case 12: aftertouchMod.storeListed (position - 9, value); break;
        case 13: aftertouchMin.exchange (value); break;
        case 14: aftertouchRange.exchange (value); break;
        case 15: pitchBend.exchange (value); break;
        case 16: case 17: case 18: case 19: pitchBendMod.storeListed (position - 16, value); break;
        case 20: pitchBendRange.exchange (value); break;
        default: break;
    }
}

void MidiFxMidiCtrlData::updateModActiveStates (int group)
{
    if (group == 0)
        modWheelMod.updateActive();
    else if (group == 1)
        aftertouchMod.updateActive();
    else if (group == 2)
        pitchBendMod.updateActive();
}

void MidiFxMidiCtrlData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_midictrl_mw", modWheel.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_mwmin", modWheelMin.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_mwmax", modWheelRange.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_at", aftertouch.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_atmin", aftertouchMin.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_atmax", aftertouchRange.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_pb", pitchBend.load(), nullptr);
    presetTree.setProperty ("fx_midictrl_pbmax", pitchBendRange.load(), nullptr);
    modWheelMod.writeToTree (presetTree, "fx_midictrl_mw");
    aftertouchMod.writeToTree (presetTree, "fx_midictrl_at");
    pitchBendMod.writeToTree (presetTree, "fx_midictrl_pb");
}
