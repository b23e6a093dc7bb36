/*
 * Keeps one constant table with a row per effect type and answers lookups in both directions.
 * Forward lookups go through info(), which checks the type number and hands back the row or null.
 * The reverse lookup searches the rows for a tree tag. Nothing here changes at run time, so the
 * calls need no order.
 */
#include "gui/logic/QmMidiFxTypes.h"

namespace
{
struct TypeInfo
{
    const char* treeType;
    const char* extension;
    int folderIndex;
    const char* headerName;
    const char* insertText;
};

// The row position is the type number, so rows must not be reordered. The last row repeats folder
// 3 because both scales share it, so a folder index does not identify a type.
constexpr std::array<TypeInfo, QmMidiFxTypes::numTypes> types { {
    { "MidiFX_Octave", ".midifxoct", 0, "Octave", "Octave" },
    { "MidiFX_Transpose", ".midifxtp", 1, "Transpose", "Transposer" },
    { "MidiFX_Harmonizer", ".midifxharm", 2, "Harmonizer", "Harmonizer" },
    { "MidiFX_Scale", ".midifxscale", 3, "Scale", "Scaler" },
    { "MidiFX_Velocity", ".midifxvel", 4, "Velocity", "Velocity" },
    { "MidiFX_Chance", ".midifxchance", 5, "Chance", "Note Chance" },
    { "MidiFX_NoteEcho", ".midifxnecho", 6, "Note Echo", "Note Echo" },
    { "MidiFX_MidiCtrl", ".midifxmidictrl", 7, "Midi Ctrl", "Midi Ctrl" },
    { "MidiFX_MidiCC", ".midifxcc", 8, "CC", "Midi CC" },
    { "MidiFX_Scale2", ".midifxscale2", 3, "Scale2", "Scaler2" },
} };

// Null for a number outside the table; the callers turn that into an empty string or 0.
const TypeInfo* info (int type)
{
    return type >= 0 && type < QmMidiFxTypes::numTypes ? &types[(size_t) type] : nullptr;
}
} // namespace

juce::String QmMidiFxTypes::treeType (int type)
{
    const auto* i = info (type);
    return i != nullptr ? juce::String (i->treeType) : juce::String();
}

int QmMidiFxTypes::typeOfTreeType (const juce::String& tag)
{
    // The match is exact and case-sensitive.
    for (int t = 0; t < numTypes; ++t)
        if (tag == types[(size_t) t].treeType)
            return t;

    return -1;
}

juce::String QmMidiFxTypes::extension (int type)
{
    const auto* i = info (type);
    return i != nullptr ? juce::String (i->extension) : juce::String();
}

int QmMidiFxTypes::folderIndex (int type)
{
    const auto* i = info (type);
    // The fallback 0 is also the octave's folder, so the result alone does not show that a type
    // was invalid.
    return i != nullptr ? i->folderIndex : 0;
}

juce::String QmMidiFxTypes::headerName (int type)
{
    const auto* i = info (type);
    return i != nullptr ? juce::String (i->headerName) : juce::String();
}

juce::String QmMidiFxTypes::insertMenuText (int type)
{
    const auto* i = info (type);
    return i != nullptr ? juce::String (i->insertText) : juce::String();
}

const std::array<int, QmMidiFxTypes::numTypes>& QmMidiFxTypes::insertMenuOrder()
{
    // Each type number must stand here exactly once; 9 comes right after 3 to keep the two scales
    // together.
    static constexpr std::array<int, numTypes> order { 0, 1, 2, 3, 9, 4, 5, 6, 7, 8 };
    return order;
}
