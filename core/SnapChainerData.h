#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// Settings of the snapshot chainer (a chain of up to 16 snapshot slots walked while the
// sequencer plays) and of the snapshot keys. The parameter listener writes the atomics on
// the message thread (or the host's automation thread); the main engine and the MIDI input
// routing read them on the audio thread.
class SnapChainerData
{
public:
    static constexpr int numSlots = 16;
    static constexpr int maxSnapshot = 11;
    static constexpr int noKey = 129;

    SnapChainerData();

    void createParamMap();
    bool isContain (const juce::String& id, double value);
    void setParamVal (const juce::String& id, double value);

    // Chain slot that plays at the given step count: the chain moves on every
    // 2^(stepInc + 2) steps and wraps after size + 1 slots.
    int getChainPosition (int stepCounter) const noexcept;
    // Snapshot held by a chain slot; the slot index is clamped to the chain.
    int getSlotSnapshot (int slot) const noexcept;

    std::atomic<bool> chainerOn { false };
    std::atomic<int> size { 4 };        // the chain has size + 1 slots
    std::atomic<int> stepInc { 2 };
    std::array<std::atomic<int>, numSlots> slots {};
    std::atomic<bool> snapKeysOn { false };
    // Written by the processor from the settings; the key that selects snapshot 0.
    std::atomic<int> snapKeyBase { noKey };

    // Built once before the audio thread starts; read-only afterwards.
    juce::StringArray paramIds;

private:
    void setParamValAt (int position, double value) noexcept;
};
