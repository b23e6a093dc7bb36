#pragma once

#include "tools/fuzz/FuzzKind.h"

#include "DesktopStandIn.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class FuzzEditorRig;
class Qmpelorin2AudioProcessor;

// Loads files of every kind through the plug-in's own loaders, the functions its menus and
// the host call: an effect, rack, envelope or step LFO file from the panel's preset menu, a
// whole-state archive from the preset menu, clipboard text through "Paste", a CC table
// through the "Load" button's chooser, a state through the host's call and the settings
// file by making a processor in a home that holds it.
//
// After each load it checks what the load left: every parameter finite and in range, a few
// blocks played with valid MIDI out, a save through the kind's own save that succeeds and
// holds only finite, in-range values, and a second load of that save that gives the same
// document again. Message thread only.
class FuzzLoader
{
public:
    struct Result
    {
        // The loader took the file rather than refusing it.
        bool taken = false;
        double loadMs = 0.0;
        juce::StringArray faults;
        // What the editor said ("Preset file could not be read").
        juce::StringArray messages;
    };

    // work: a folder of this process's own; seeds: the valid files (for what must stay a
    // number); settleMs: how long the message loop runs after each load and save, for
    // posted updates and message boxes.
    FuzzLoader (const juce::File& work, const juce::File& seeds, int settleMs = defaultSettleMs);

    static constexpr int defaultSettleMs = 3;
    ~FuzzLoader();

    Result load (const FuzzKind& kind, const juce::File& file);

    // Writes the valid file of every kind into folder, "<kind>-seed<extension>", each saved
    // by the plug-in with values away from the defaults.
    void writeSeeds (const juce::File& folder);

    // Loads a seed into a fresh instance and saves it through the same kind's save: where
    // the save differs from the seed, empty when they are the same document.
    juce::String roundTrip (const FuzzKind& kind, const juce::File& seed);

    static juce::String seedName (const FuzzKind& kind);

private:
    enum class Taken { yes, no, unlessMessage };

    struct Ops
    {
        std::function<Taken (const juce::File&)> load;
        // The saved document as bytes in the kind's own form; nothing when the save failed.
        std::function<std::optional<juce::MemoryBlock> (const juce::File& target)> save;
        // Attributes a load leaves as the instance has them.
        juce::StringArray keptByInstance;
    };

    // A kind loaded from a preset menu's file list and saved through its "Save as...".
    template <class Store>
    Ops menuOps (std::function<Store&()> store, std::function<void()> list, std::function<void (int)> item,
                 int firstFileItem, int saveAsItem, const juce::String& extension);

    FuzzEditorRig& rig();
    void resetRig();
    Ops opsFor (const FuzzKind& kind);
    Result loadSettings (const juce::File& file);
    int settleAfterLoad (const FuzzKind& kind) const;
    void checkSaved (const FuzzKind& kind, const juce::MemoryBlock& saved, Result& result);
    void checkEscapes (Result& result);
    const std::set<juce::String>& numericPlaces (const FuzzKind& kind);

    juce::File work, seeds;
    qmtest::DesktopStandIn desktop;
    std::unique_ptr<FuzzEditorRig> ownRig;
    std::map<juce::String, std::set<juce::String>> numeric;
    const int settleMs;
    int rigCount = 0;
    int filesSinceRig = 0;
};
