/*
 * Maps numbered parameters onto the octave value and its modulation slots, and mirrors both into
 * the preset tree.
 */
#include "midifx/MidiFxOctData.h"

void MidiFxOctData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Octave");
    paramIds.clear();
    paramIds.add ("fx_oct_onoff");
    MidiFxModSlots::addParamIds (paramIds, "fx_oct");
}

void MidiFxOctData::setEffectParam (int position, float value)
{
    // Case numbers follow the id order set in createParamMap, with the on/off id at 0; positions 2
    // to 5 become slot indices 0 to 3.
    switch (position)
    {
        case 1: octave.exchange (value); break;
        case 2: case 3: case 4: case 5: mod.storeListed (position - 2, value); break;
        default: break;
    }
}

void MidiFxOctData::updateModActiveStates (int group)
{
    if (group == 0)
        mod.updateActive();
}

void MidiFxOctData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_oct", octave.load(), nullptr);
    mod.writeToTree (presetTree, "fx_oct");
}
