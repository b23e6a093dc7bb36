#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the note echo effect (type index 6): delay (synced or free), offset,
// number of echoes, pitch step and eight echo steps with velocity, on/off and timing
// shift. The modulation slots are stored and saved but not applied by the engine.
class MidiFxNoteEchoData : public MidiFxEffectData
{
public:
    static constexpr int numSteps = 8;

    MidiFxNoteEchoData();

    void createParamMap() override;
    void updateModActiveStates (int) override {}
    void updateVtState() override;

    std::atomic<float> syncedDelay { 0.0f };   // sixteenths minus one, 0 to 15
    std::atomic<float> freeDelay { 0.5f };     // 0 to 1, about 0.03 s to 1 s
    std::atomic<bool> sync { true };
    std::atomic<float> offset { 0.0f };        // -1 to 1, scales the synced delay
    std::atomic<float> repeat { 3.0f };        // echoes minus one, 0 to 7
    std::atomic<float> pitch { 0.0f };         // semitones added per echo
    MidiFxModSlots delayMod, offsetMod, repeatMod, pitchMod;

    std::array<std::atomic<float>, numSteps> stepVelocity;
    std::array<std::atomic<bool>, numSteps> stepOn;
    std::array<std::atomic<float>, numSteps> stepShift;

protected:
    void setEffectParam (int position, float value) override;
};
