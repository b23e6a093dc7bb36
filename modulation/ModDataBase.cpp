#include "modulation/ModDataBase.h"

#include "modulation/ModParamConvert.h"

bool ModDataBase::isContain (const juce::String& id, float value)
{
    const int position = ids.indexOf (id);

    if (position < 0)
        return false;

    if (ModParamConvert::isUsable (value))
        setParamValAt (position, value);

    return true;
}

void ModDataBase::setParamVal (const juce::String& id, float value)
{
    const int position = ids.indexOf (id);

    if (position >= 0 && ModParamConvert::isUsable (value))
        setParamValAt (position, value);
}

juce::String ModDataBase::unitPrefix (int unitIndex)
{
    return "mod" + juce::String (unitIndex + 1);
}
