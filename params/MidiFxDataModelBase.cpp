/*
 * Claims a parameter change by searching the list up to the first match, and refreshes the preset
 * tree before copying it.
 */
#include "params/MidiFxDataModelBase.h"

bool MidiFxDataModelBase::isContain (const juce::String& id, float value)
{
    for (const auto& own : paramIds)
    {
        if (own == id)
        {
            setParamVal (id, value);
            return true;
        }
    }

    return false;
}

juce::ValueTree MidiFxDataModelBase::getVtForSaveingPreset()
{
    updateVtState();
    return presetTree.createCopy();
}
