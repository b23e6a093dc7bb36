#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the note chance effect (type index 5): the chance that a target note plays,
// the target note range (each modulatable) and the twelve target keys.
class MidiFxNoteChanceData : public MidiFxEffectData
{
public:
    static constexpr int numKeys = 12;

    MidiFxNoteChanceData();

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    std::atomic<float> chance { 1.0f };
    MidiFxModSlots chanceMod;
    std::atomic<float> upperBound { 1.0f };
    MidiFxModSlots upperMod;
    std::atomic<float> lowerBound { 0.0f };
    MidiFxModSlots lowerMod;

    // Index 0 is pitch class C. The writer stores a key, then raises keysChanged; the
    // engine clears the flag before it copies the keys, so a key stored meanwhile is taken
    // at the next block.
    std::array<std::atomic<bool>, numKeys> targetKeys;
    std::atomic<bool> keysChanged { true };

protected:
    void setEffectParam (int position, float value) override;
};
