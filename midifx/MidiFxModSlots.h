#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// The two modulation slots of one modulatable effect value. The parameter listener
// stores each field (any thread); the engine reads them once per block on the audio
// thread. `active` is derived and only rewritten by updateActive().
class MidiFxModSlots
{
public:
    // Slot fields in the order a parameter list names them after the value itself.
    enum class Field { source1, source2, depth1, depth2 };

    // Appends "<stem>" and its slot identifiers in Field order: "_modsrc1", "_modsrc2",
    // "_moddep1", "_moddep2".
    static void addParamIds (juce::StringArray& ids, const juce::String& stem);

    // Stores one field (sources truncated to integers) and refreshes `active`.
    void store (Field field, float value) noexcept;

    // The same for field 0..3 counted in Field order; any other number stores nothing.
    void storeListed (int field, float value) noexcept;
    void updateActive() noexcept;

    // "<stem>_modsrc<k>" as integers and "<stem>_moddep<k>" as numbers, slot 1 then 2
    // (only slot 1 when numSlots is 1).
    void writeToTree (juce::ValueTree& tree, const juce::String& stem, int numSlots = 2) const;

    void clear() noexcept;

    std::atomic<int> source1 { 0 };
    std::atomic<int> source2 { 0 };
    std::atomic<float> depth1 { 0.0f };
    std::atomic<float> depth2 { 0.0f };
    std::atomic<bool> active { false };
};
