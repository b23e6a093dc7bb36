#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

// Settings of the octave effect (type index 0): whole octaves -2 to +2, modulatable.
class MidiFxOctData : public MidiFxEffectData
{
public:
    MidiFxOctData() = default;

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    std::atomic<float> octave { 0.0f };
    MidiFxModSlots mod;

protected:
    void setEffectParam (int position, float value) override;
};
