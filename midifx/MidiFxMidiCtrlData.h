#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

// Settings of the MIDI controller effect (type index 7): mod wheel, channel aftertouch and
// pitch bend, each a modulatable value scaled into a user range.
class MidiFxMidiCtrlData : public MidiFxEffectData
{
public:
    MidiFxMidiCtrlData() = default;

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    std::atomic<float> modWheel { 0.0f };
    MidiFxModSlots modWheelMod;
    std::atomic<float> modWheelMin { 0.0f };
    std::atomic<float> modWheelRange { 1.0f };

    std::atomic<float> aftertouch { 0.0f };
    MidiFxModSlots aftertouchMod;
    std::atomic<float> aftertouchMin { 0.0f };
    std::atomic<float> aftertouchRange { 1.0f };

    std::atomic<float> pitchBend { 0.0f };     // -1 to 1
    MidiFxModSlots pitchBendMod;
    std::atomic<float> pitchBendRange { 1.0f };

protected:
    void setEffectParam (int position, float value) override;
};
