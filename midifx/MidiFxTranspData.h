#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

// Settings of the transpose effect (type index 1): -12 to +12 semitones, modulatable,
// and optionally set by host notes in the transpose key range.
class MidiFxTranspData : public MidiFxEffectData
{
public:
    // A key base no note number reaches: the key range is off.
    static constexpr int noKey = 129;

    MidiFxTranspData() = default;

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    // The processor writes the settings' transpose key ("midimap_tp") here; the key range
    // is that key and the 24 keys above it.
    void setTpKeyBase (int key) noexcept   { tpKeyBase.exchange (key); }
    int getTpKeyBase() const noexcept      { return tpKeyBase.load(); }

    std::atomic<float> transpose { 0.0f };
    MidiFxModSlots mod;
    std::atomic<bool> midiCtrl { false };

    // Message thread writes, audio thread reads.
    std::atomic<int> tpKeyBase { noKey };

protected:
    void setEffectParam (int position, float value) override;
};
