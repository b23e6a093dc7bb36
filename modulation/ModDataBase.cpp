/*
 * Finds an identifier's position in ids and passes the value on to setParamValAt by that position.
 * isContain answers true for a listed identifier even when nothing was stored.
 */
#include "modulation/ModDataBase.h"

#include <cmath>

bool ModDataBase::isContain (const juce::String& id, float value)
{
    const int position = ids.indexOf (id);

    if (position < 0)
        return false;

    if (std::isfinite (value))
        setParamValAt (position, value);

    return true;
}

void ModDataBase::setParamVal (const juce::String& id, float value)
{
    const int position = ids.indexOf (id);

    if (position >= 0 && std::isfinite (value))
        setParamValAt (position, value);
}

juce::String ModDataBase::unitPrefix (int unitIndex)
{
    return "mod" + juce::String (unitIndex + 1);
}
