#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads a state's text in one pass straight into what a load needs: the parameter values by
// catalogue index (names looked up in a table made once, no pooled identifier per attribute),
// the root's few other attributes and the value trees of the children the state knows.
//
// It takes only the plain form that the state's writers produce (and small variations of
// it: other blanks, either quote, the five named and the numeric character references,
// repeated attributes). Anything else (comments, text, other entities, names the framework
// would read differently, anything after the element) makes read() give up without a
// result, and the caller parses the text with the framework's reader, so what a load does
// with any text stays the same.
//
// Threads: any. Besides the tables made at construction, read() shares only the names it
// has pooled and its model trees, under a lock it holds for the whole read.
class QmPelo2_StateReader
{
public:
    // The root's children that a load uses, in the order of `childTypes`.
    static constexpr int numChildren = 16;

    struct Result
    {
        juce::String presetName;
        bool hasPresetName = false;

        // Per catalogue index: the last attribute whose text was a finite number.
        std::vector<double> numbers;
        std::vector<bool> hasNumber;

        // "mpetblstr1" to "mpetblstr4": the first of each; empty when absent.
        std::array<juce::String, 4> envelopeTables;

        // The first child of each type in `childTypes`; invalid when absent.
        std::array<juce::ValueTree, numChildren> children;
    };

    // Parameter identifiers in catalogue order; childTypes the children's types.
    QmPelo2_StateReader (const std::vector<juce::String>& paramIds,
                         const std::array<const char*, numChildren>& childTypes);

    // False when the text is not in the plain form (see above); `out` is then unspecified.
    // `text` is UTF-8 that the caller has checked.
    bool read (const char* text, size_t length, Result& out) const;

private:
    class Parser;

    std::vector<std::string> names;
    std::unordered_map<std::string_view, int> indexByName;
    std::array<std::string, numChildren> childNames;

    // The names of tree properties and types met so far, pooled (see Parser::identifier).
    mutable juce::CriticalSection identifiersLock;
    mutable std::unordered_map<std::string_view, juce::Identifier> identifiers;

    // Trees with the type and property names of long elements met so far, by a number made
    // from them (see Parser::makeTree); under the same lock.
    mutable std::unordered_map<size_t, juce::ValueTree> treeModels;

    JUCE_DECLARE_NON_COPYABLE (QmPelo2_StateReader)
};
