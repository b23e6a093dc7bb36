#pragma once

#include "midifx/MidiFxEffectData.h"

#include <juce_events/juce_events.h>

#include <array>

// Settings of the second scale effect (type index 9): root, root shift and the key
// table built from the twelve key switches of the processor's "scale2" tree. The
// table is rebuilt on the message thread 100 ms after the last key change and crosses
// to the audio thread as a pending copy and a flag under dataLock (the engine only
// try-locks).
class MidiFxScale2Data : public MidiFxEffectData,
                         public juce::MultiTimer
{
public:
    static constexpr int tableSize = 12;
    static constexpr int rebuildTimerId = 0;
    static constexpr int rebuildDelayMs = 100;

    MidiFxScale2Data();
    ~MidiFxScale2Data() override;

    void createParamMap() override;
    void updateVtState() override;

    void timerCallback (int timerID) override;

    // The key switches are read from this tree (a shared handle, not a copy).
    void setScale2Tree (juce::ValueTree tree);

    // Message thread: (re)starts the rebuild timer, so a burst of key changes leads to
    // one rebuild 100 ms after the last.
    void type1KeyStatesChanged();

    // Message thread: rebuilds the key table from the key switches at once.
    void updateType1ScaleList();

    // Entry i: the enabled key nearest to pitch class i (ties go up), -5 to 17; i itself
    // when no key is on. Message thread.
    std::array<int, tableSize> getKeyTable() const;

    // Audio thread: copies a waiting table into dest and clears the flag; false when
    // none waits or the writer holds the lock this moment.
    bool takePendingTable (std::array<int, tableSize>& dest) noexcept;

    // Builds the table from twelve key states, pitch class order.
    static std::array<int, tableSize> buildKeyTable (const std::array<bool, tableSize>& keysOn) noexcept;

    // Property names of the key switches, pitch class order.
    static const std::array<const char*, tableSize>& getKeyNames() noexcept;

    std::atomic<int> root { 0 };
    std::atomic<bool> rootShift { false };

    // Set by the writer under dataLock, cleared by the engine.
    std::atomic<bool> tableChanged { false };

protected:
    void setEffectParam (int position, float value) override;

private:
    std::array<int, tableSize> keyTable {};
    juce::ValueTree scale2Tree;
};
