#pragma once

#include "files/QmSafeFileWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// Effect and rack preset files: one XML document whose root is an effect's preset tree
// (effect presets) or a "MidiFxRack" holding the rack order and one such tree per effect.
//
// Preset files are outside input. A file is read whole (within the state reader's size and
// nesting limits, no document type) and checked before anything is applied: the root tag
// must be the expected one, a rack must name its order, and every value the loader reads
// as a number must be a finite number. A file that fails any check gives nothing, so the
// caller changes nothing.
//
// Threads: message thread (touches the file system only).
struct QmFxPresetFile
{
    static constexpr const char* rackTag = "MidiFxRack";
    static constexpr const char* rackExtension = ".midifxrack";

    // The effect preset tree in file, when its root tag is treeType and it passes the checks.
    static std::optional<juce::ValueTree> readEffect (const juce::File& file, const juce::String& treeType);

    // The rack preset tree in file: root "MidiFxRack" with "midifx_order"; only the children
    // that are effect preset trees are checked (the loader skips the others).
    static std::optional<juce::ValueTree> readRack (const juce::File& file);

    // Writes the document (XML declaration, UTF-8) through the safe writer: the old file is
    // replaced only once the new one is complete.
    static QmSafeFileWriter::Outcome write (const juce::File& file, const juce::XmlElement& document);

    // The file a chooser's answer names: the extension appended unless the name already ends
    // in it (in any case).
    static juce::File withExtension (const juce::File& chosen, const juce::String& extension);

    // True when every attribute of element and its children that is read as a number is one
    // (finite, digits only); texts the loaders read as texts are let through.
    static bool valuesAreNumbers (const juce::XmlElement& element);
};
