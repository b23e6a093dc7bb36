#pragma once

#include "params/MidiFxDataModelBase.h"

// Base of the ten effects' data objects. Each effect lists its on/off switch first and
// takes only finite values; what follows the switch is the effect's own.
class MidiFxEffectData : public MidiFxDataModelBase
{
public:
    // A value for an identifier of the list: one that is not finite is dropped, position 0
    // switches the effect on (above 0.5) or off, the others go to setEffectParam.
    void setParamVal (const juce::String& id, float value) final;
    void setParamValAtPosition (int position, float value) final;

protected:
    // Stores a finite value at identifier position `position` (1 or more).
    virtual void setEffectParam (int position, float value) = 0;
};
