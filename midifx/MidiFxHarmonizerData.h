#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the harmonizer (type index 2): six voices, each a pitch shift and a
// velocity ratio with two modulation slots apiece.
class MidiFxHarmonizerData : public MidiFxEffectData
{
public:
    static constexpr int numVoices = 6;
    static constexpr int idsPerVoice = 10;

    struct Voice
    {
        std::atomic<float> shift { 0.0f };   // semitones, -36 to 36
        MidiFxModSlots pitchMod;
        std::atomic<float> ratio { 1.0f };   // multiple of the source velocity, 0.01 to 2
        MidiFxModSlots velMod;
    };

    MidiFxHarmonizerData() = default;

    void createParamMap() override;
    void updateVtState() override;

    using MidiFxEffectData::updateModActiveStates;
    // group 0 the voice's pitch slots, 1 its velocity slots; voice 0 to 5.
    void updateModActiveStates (int voice, int group);

    std::array<Voice, numVoices> voices;

protected:
    void setEffectParam (int position, float value) override;
};
