#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "params/QmMidiFX_ParamProfile.h"
#include "plugin/QmPelo2_StateReader.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// The plug-in state as one XML element "QMPELORIN2": the host's project data, whole-state
// presets and the clipboard text all use it. This class only converts between the element
// and plain contents; the processor gathers what is saved and applies what was read.
//
// Everything read here is outside input. Reading parses and repairs the whole element
// before the caller applies anything: an element of another type is refused, a parameter
// attribute that is missing or not a finite number takes the parameter's default, numbers
// are clamped to their ranges, the auxiliary trees are cleaned by their rules
// (QmAuxTreeRules), and text or binary data that is not one well-formed XML element (empty,
// cut short, random bytes, a document type declaration, absurd nesting) is refused.
//
// Threads: any thread may use an instance. It is read-only after construction except for
// the names its reader has pooled, which the reader guards itself.
class QmPelo2_StateFormat
{
public:
    static constexpr const char* rootType = "QMPELORIN2";
    static constexpr const char* versionText = "1.4.7";
    static constexpr const char* defaultPresetName = "--------";
    // Root attribute holding the preset name.
    static constexpr const char* presetNameAttribute = "presetName";
    static constexpr int numParams = QmMidiFX_ParamProfile::numParams;
    static constexpr int numSnapshotTrees = 7;
    static constexpr int numEnvelopes = 4;
    static constexpr int numCcs = 128;

    // Snapshot tree types in writing order: the shared controls, then modes 0 to 5.
    static const std::array<const char*, numSnapshotTrees>& getSnapshotTreeTypes() noexcept;

    struct Contents
    {
        juce::String presetName;

        // Plain value per catalogue index.
        std::vector<float> values;

        // Each invalid when the state lacks it.
        std::array<juce::ValueTree, numSnapshotTrees> snapshotTrees;
        juce::ValueTree uiState, midiFx, veloCurve, scale, scale2;
        std::array<juce::ValueTree, numEnvelopes> envelopeTrees;

        // Envelope tables ("mpetblstr" 1 to 4) and the velocity curve ("tablestr" of
        // "velocurve") in their text form; empty when absent.
        std::array<juce::String, numEnvelopes> envelopeTables;
        juce::String veloTable;

        // Written only ("midimap" and the CC number); a load never reads the CC map.
        std::array<juce::String, numCcs> ccMap;
    };

    explicit QmPelo2_StateFormat (const QmMidiFX_ParamProfile& catalogue);

    // The element in the stored order: "pluginVersion", "presetName", one attribute per
    // parameter, "mpetblstr" 1 to 4, the "midimap" entries; then the snapshot trees,
    // "uistate", "midifx", "velocurve" (its "tablestr" replaced by veloTable), "scale",
    // "mpe" 1 to 4 and "scale2". Trees that are invalid are left out.
    //
    // Written straight to text: building a framework element attribute by attribute costs
    // time that grows with the square of the attribute count. The bytes are those that the
    // framework's writer gives for the same element.
    std::unique_ptr<juce::XmlElement> toXml (const Contents& contents) const;

    // The framework's binary wrapper around the single-line text, as copyXmlToBinary
    // writes it.
    void writeBinary (const Contents& contents, juce::MemoryBlock& dest) const;

    // The element as single-line text behind the XML declaration.
    void writeSingleLine (const Contents& contents, juce::OutputStream& out) const;

    // False, leaving `out` alone, for an element that is not of the state's type. Children
    // are taken by type; unknown attributes and children are ignored.
    bool read (const juce::XmlElement& root, Contents& out) const;

    // parseBinary or parseText followed by read, with the same results for any data; a
    // state in the form the writers produce is read in one pass without building an element.
    bool readBinary (const void* data, int sizeInBytes, Contents& out) const;
    bool readText (const juce::String& text, Contents& out) const;

    const QmPelo2_StateReader& getReader() const noexcept { return reader; }

    // The element as XML text (declaration, indented lines).
    static juce::String toText (const juce::XmlElement& root);

    // Moves `source` into `dest`, which the caller created with the state's type and left
    // empty; otherwise adds source's attributes and children to it.
    static void moveInto (juce::XmlElement&& source, juce::XmlElement& dest);

    // One XML element from text, or null: QmBoundedFileReader::parseXml.
    static std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

    // One XML element from the framework's binary wrapper (magic number, byte count, UTF-8
    // text), or null. The byte count is checked against the data and the text must be
    // valid UTF-8 before any of it is read as a string.
    static std::unique_ptr<juce::XmlElement> parseBinary (const void* data, int sizeInBytes);

private:
    // The text of the framework's binary wrapper (not terminated), or false.
    static bool unwrapBinary (const void* data, int sizeInBytes, const char*& text, int& length);

    // readBinary's and readText's work on checked UTF-8.
    bool readUtf8 (const char* text, int length, Contents& out) const;

    // A parameter's number as read: clamped to its range and snapped to a legal value.
    void storeNumber (Contents& c, int index, double number) const;

    // What both ways of reading do once the trees are there: cleaning, repairs, the curve.
    static void finishReading (Contents& c);

    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return s.hash(); }
    };

    std::vector<juce::Identifier> paramNames;
    std::vector<juce::NormalisableRange<float>> ranges;
    std::vector<float> defaults;
    std::unordered_map<juce::String, int, StringHash> indexByName;
    QmPelo2_StateReader reader;
};
