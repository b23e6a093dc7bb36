/*
 * Routes parameter values by id into the MIDI trigger's atomics. An id's place in paramIds is its
 * case in setParamValAt, so the two orders must agree, and no id is found before createParamMap
 * has run.
 */
#include "core/MidiTrigData.h"

#include <cmath>

void MidiTrigData::createParamMap()
{
    paramIds.clearQuick();
    paramIds.add ("miditrig_onoff");
    paramIds.add ("miditrig_mode");
    paramIds.add ("miditrig_glblcl");
    paramIds.add ("miditrig_localnote");
}

bool MidiTrigData::isContain (const juce::String& id, float value)
{
    // A known id is also stored here, and the answer is true even when setParamValAt drops the
    // value as not finite.
    const int position = paramIds.indexOf (id);

    if (position < 0)
        return false;

    setParamValAt (position, value);
    return true;
}

void MidiTrigData::setParamVal (const juce::String& id, float value)
{
    const int position = paramIds.indexOf (id);

    if (position >= 0)
        setParamValAt (position, value);
}

void MidiTrigData::setParamValAt (int position, float value) noexcept
{
    if (! std::isfinite (value))
        return;

    switch (position)
    {
        case 0: triggerOn.store (value > 0.5f); break;
        // The cast cuts the fraction before the clamp: 1.9 gives 1, 7 gives 2.
        case 1: mode.store (juce::jlimit (modeStartStop, modeStep, (int) value)); break;
        case 2: localMode.store (value > 0.5f); break;
        case 3: localNote.store (juce::jlimit (0, 127, (int) value)); break;
        default: break;
    }
}

int MidiTrigData::getTriggerNote() const noexcept
{
    return localMode.load() ? localNote.load() : globalTrigNote.load();
}
