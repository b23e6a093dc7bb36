#pragma once

#include "files/QmSafeFileWriter.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The CC table file: one XML element "PELO2_CCTABLE" whose attributes "cc0" to "cc127" hold
// the parameter identifier each MIDI controller drives, empty for none. Every controller is
// written, mapped or not. A reader takes any root whose name matches ignoring case, reads a
// missing "ccN" as unmapped and takes the values as they are.
struct QmCcTableFile
{
    static constexpr int numCcs = 128;
    using Table = std::array<juce::String, numCcs>;

    static constexpr const char* rootName = "PELO2_CCTABLE";
    static constexpr const char* extension = ".pelo2cc";
    static constexpr const char* wildcard = "*.pelo2cc";

    // The file a save writes for the name the chooser returned: that very path, with
    // ".pelo2cc" appended unless it already ends so (in any letter case).
    static juce::File targetFor (const juce::File& chosen);

    static std::unique_ptr<juce::XmlElement> toXml (const Table& table);
    // The table in a parsed document, or nothing when the root is another element.
    static std::optional<Table> fromXml (const juce::XmlElement* root);

    // Writes the file whole or not at all: an existing file stays as it was when the write
    // fails.
    static QmSafeFileWriter::Outcome write (const juce::File& target, const Table& table);
    // Nothing for a file that cannot be read, is no XML or holds another root.
    static std::optional<Table> read (const juce::File& file);
};
