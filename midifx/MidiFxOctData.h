#pragma once

#include "midifx/MidiFxModSlots.h"
#include "params/MidiFxDataModelBase.h"

// Settings of the octave effect (type index 0): whole octaves -2 to +2, modulatable.
class MidiFxOctData : public MidiFxDataModelBase
{
public:
    MidiFxOctData() = default;

    void createParamMap() override;
    void setParamVal (const juce::String& id, float value) override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    std::atomic<float> octave { 0.0f };
    MidiFxModSlots mod;
};
