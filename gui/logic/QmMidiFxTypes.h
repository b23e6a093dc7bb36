#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What the editor knows of each of the ten effect types (index 0..9, the same index as in
// "midifx_order"): the type of its preset tree, its preset file extension, the settings'
// preset folder it uses, the name in its header and its entry in the rack's insert menu.
struct QmMidiFxTypes
{
    static constexpr int numTypes = 10;

    // "MidiFX_Octave", ... "MidiFX_Scale2"; "" outside 0..9.
    static juce::String treeType (int type);
    // The type whose preset tree has this tag, -1 for none.
    static int typeOfTreeType (const juce::String& tag);
    // ".midifxoct", ...
    static juce::String extension (int type);
    // Index into the settings' effect preset folders (the second scale shares the scale's).
    static int folderIndex (int type);
    // The rack presets' folder index (the eleventh folder, ".../QM-MidiFX/Rack").
    static constexpr int rackFolderIndex = 10;
    // "Octave", "Transpose", ...
    static juce::String headerName (int type);
    // "Octave", "Transposer", ... as the insert menu names them.
    static juce::String insertMenuText (int type);
    // The insert menu's order of types ("Scaler2" stands fourth).
    static const std::array<int, numTypes>& insertMenuOrder();
    // Insert menu item id of a type: 1000 + type.
    static constexpr int insertItemId (int type) noexcept { return 1000 + type; }
};
