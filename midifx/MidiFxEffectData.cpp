#include "midifx/MidiFxEffectData.h"

#include <cmath>

void MidiFxEffectData::setParamVal (const juce::String& id, float value)
{
    if (! std::isfinite (value))
        return;

    const int position = indexOf (id);

    if (position == 0)
        unitOn.exchange (value > 0.5f);
    else if (position > 0)
        setEffectParam (position, value);
}
