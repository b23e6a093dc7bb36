/*
 * Routes numbered parameters to the transpose amount, its modulation slots and the MIDI control
 * switch, and writes the amount and slots to the preset tree.
 */
#include "midifx/MidiFxTranspData.h"

void MidiFxTranspData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Transpose");
    paramIds.clear();
    paramIds.add ("fx_tp_onoff");
    MidiFxModSlots::addParamIds (paramIds, "fx_tp");
    // Must stay last: the slot ids fill positions up to 5, and setEffectParam expects this switch
    // at 6.
    paramIds.add ("fx_tp_midictrl");
}

void MidiFxTranspData::setEffectParam (int position, float value)
{
    switch (position)
    {
        case 1: transpose.exchange (value); break;
        case 2: case 3: case 4: case 5: mod.storeListed (position - 2, value); break;
        case 6: midiCtrl.exchange (value > 0.5f); break;
        default: break;
    }
}

void MidiFxTranspData::updateModActiveStates (int group)
{
    if (group == 0)
        mod.updateActive();
}

void MidiFxTranspData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_tp", transpose.load(), nullptr);
    mod.writeToTree (presetTree, "fx_tp");
}
