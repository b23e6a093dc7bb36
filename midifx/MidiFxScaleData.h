#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the scale effect (type index 3): a root (modulatable), the root-shift
// switch and the 12-entry pitch-class map, which arrives as a scale string
// ("SCALE:" and twelve entries -1 to 12) on the message thread.
//
// The map crosses to the audio thread as a pending copy and a flag under dataLock; the
// engine only try-locks, so it never waits for the message thread.
class MidiFxScaleData : public MidiFxEffectData,
                        public juce::ValueTree::Listener
{
public:
    static constexpr int mapSize = 12;
    static constexpr const char* defaultScaleString = "SCALE:0 1 2 3 4 5 6 7 8 9 10 11";

    MidiFxScaleData();
    // Listens to the processor's "scale" tree from the start.
    explicit MidiFxScaleData (juce::ValueTree scaleTree);
    ~MidiFxScaleData() override;

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Not the audio thread (a state load may run on the host's thread; dataLock guards the
    // map). A text equal to the last one is ignored. An empty text, or one that
    // is not twelve whole numbers after the prefix, is refused and leaves map and last
    // text as they were. Entries are limited to -1 to 12.
    void setNewScaleWithString (const juce::String& text);

    // Listens to this tree from now on (and stops listening to the previous one).
    void setScaleTree (juce::ValueTree scaleTree);

    juce::String getLastScaleString() const;

    // Audio thread: copies a waiting map into dest and clears the flag. Returns false,
    // leaving dest alone, when no map waits or the writer holds the lock this moment.
    bool takePendingMap (std::array<int, mapSize>& dest) noexcept;

    // Parses a scale string; false when it is not the prefix and twelve whole numbers.
    static bool parseScaleString (const juce::String& text, std::array<int, mapSize>& map);

    // The scale string of a map: "SCALE:" and the twelve entries limited to -1..12, single
    // blanks between them.
    static juce::String toScaleString (const std::array<int, mapSize>& map);

    std::atomic<float> root { 0.0f };
    MidiFxModSlots mod;
    std::atomic<bool> rootShift { false };

    // Set by the writer under dataLock, cleared by the engine.
    std::atomic<bool> mapChanged { false };

protected:
    void setEffectParam (int position, float value) override;

private:
    std::array<int, mapSize> pendingMap {};
    juce::String lastScaleString { defaultScaleString };
    juce::ValueTree scaleTree;
};
