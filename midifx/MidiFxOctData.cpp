#include "midifx/MidiFxOctData.h"

#include <cmath>

void MidiFxOctData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Octave");
    paramIds.clear();
    paramIds.addArray ({ "fx_oct_onoff", "fx_oct", "fx_oct_modsrc1", "fx_oct_modsrc2",
                         "fx_oct_moddep1", "fx_oct_moddep2" });
}

void MidiFxOctData::setParamVal (const juce::String& id, float value)
{
    if (! std::isfinite (value))
        return;

    switch (indexOf (id))
    {
        case 0: unitOn.exchange (value > 0.5f); break;
        case 1: octave.exchange (value); break;
        case 2: mod.store (MidiFxModSlots::Field::source1, value); break;
        case 3: mod.store (MidiFxModSlots::Field::source2, value); break;
        case 4: mod.store (MidiFxModSlots::Field::depth1, value); break;
        case 5: mod.store (MidiFxModSlots::Field::depth2, value); break;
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
