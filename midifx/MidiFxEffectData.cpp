/*
 * Filters parameter values and splits off the on/off switch at position 0 before an effect's own
 * setEffectParam() sees them.
 */
#include "midifx/MidiFxEffectData.h"

#include <cmath>

void MidiFxEffectData::setParamVal (const juce::String& id, float value)
{
    setParamValAtPosition (indexOf (id), value);
}

void MidiFxEffectData::setParamValAtPosition (int position, float value)
{
    // Negative positions are dropped here too, so setEffectParam() can subtract 1 without going
    // below zero.
    if (! std::isfinite (value) || ! juce::isPositiveAndBelow (position, paramIds.size()))
        return;

    if (position == 0)
        unitOn.exchange (value > 0.5f);
    else
        setEffectParam (position, value);
}
