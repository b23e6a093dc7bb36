#include "midifx/MidiFxTranspData.h"

#include <cmath>

void MidiFxTranspData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Transpose");
    paramIds.clear();
    paramIds.addArray ({ "fx_tp_onoff", "fx_tp", "fx_tp_modsrc1", "fx_tp_modsrc2",
                         "fx_tp_moddep1", "fx_tp_moddep2", "fx_tp_midictrl" });
}

void MidiFxTranspData::setParamVal (const juce::String& id, float value)
{
    if (! std::isfinite (value))
        return;

    switch (indexOf (id))
    {
        case 0: unitOn.exchange (value > 0.5f); break;
        case 1: transpose.exchange (value); break;
        case 2: mod.store (MidiFxModSlots::Field::source1, value); break;
        case 3: mod.store (MidiFxModSlots::Field::source2, value); break;
        case 4: mod.store (MidiFxModSlots::Field::depth1, value); break;
        case 5: mod.store (MidiFxModSlots::Field::depth2, value); break;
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
