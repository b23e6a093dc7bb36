#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the CC generator (type index 8): eight slots, each a target controller,
// a modulatable value and the minimum and range that scale it.
class MidiFxCcData : public MidiFxEffectData
{
public:
    static constexpr int numSlots = 8;
    static constexpr int idsPerSlot = 8;

    struct Slot
    {
        std::atomic<float> value { 0.0f };
        MidiFxModSlots mod;
        std::atomic<int> target { 0 };        // 0 off, 1 to 128 controller number plus one
        std::atomic<float> minimum { 0.0f };
        std::atomic<float> range { 1.0f };
    };

    MidiFxCcData() = default;

    void createParamMap() override;
    void updateModActiveStates (int slot) override;
    void updateVtState() override;

    std::array<Slot, numSlots> slots;

protected:
    void setEffectParam (int position, float value) override;
};
