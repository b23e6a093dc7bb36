/*
 * Routes the take length by name or position into an atomic, and both setters do nothing until
 * createParamMap() has filled paramIds.
 */
#include "recorder/MidiRecData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

void MidiRecData::createParamMap()
{
    paramIds.clearQuick();
    paramIds.add ("record_leng");
}

void MidiRecData::setParamVal (const juce::String& id, float value)
{
    if (! paramIds.isEmpty() && id == paramIds[0])
        setParamValAtPosition (0, value);
}

void MidiRecData::setParamValAtPosition (int position, float value)
{
    if (position != 0 || paramIds.isEmpty() || ! std::isfinite (value))
        return;

    recordLength.store (qm::qmdsp::truncWithin (value, 0, maxRecordLength));
}

void MidiRecData::publishRecState()
{
    const int state = recStateShared.load();

    if (state == stateUnset)
        return;

    // A void value converts to 0, so without the isVoid test a first state of 0 would never be
    // set.
    if (recState.getValue().isVoid() || (int) recState.getValue() != state)
        recState.setValue (state);
}
