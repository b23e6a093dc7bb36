#pragma once

#include <atomic>

// One modulatable control of a snapshot: its value, two modulation slots and the flag that
// tells engines whether to form the modulation sum at all.
// Writers: the parameter listener, state load and snapshot copy (message thread, or the
// host's thread for automation). Reader: the audio thread. Every field is its own atomic.
class ModulatedControl
{
public:
    static constexpr int maxSource = 12;

    ModulatedControl() noexcept = default;

    // Value, both depths and both sources back to init; the flag follows.
    void init (float initValue) noexcept;

    // slot is 1 or 2. Sources are clamped to 0..12: they index modulation channels.
    void setSource (int slot, int source) noexcept;
    void setDepth (int slot, float depth) noexcept;

    // modActive = (modSrc1 >= 1 and modDep1 != 0) or (modSrc2 >= 1 and modDep2 != 0).
    void updateModActive() noexcept;

    // Field by field, the flag together with its slots (snapshot copy).
    void copyFrom (const ModulatedControl& other) noexcept;

    std::atomic<float> value { 0.0f };
    std::atomic<float> modDep1 { 0.0f };
    std::atomic<float> modDep2 { 0.0f };
    std::atomic<int> modSrc1 { 0 };
    std::atomic<int> modSrc2 { 0 };
    std::atomic<bool> modActive { false };
};
