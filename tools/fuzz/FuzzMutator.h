#pragma once

#include "tools/fuzz/FuzzKind.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Makes damaged files from the valid file of each kind: the same run seed and index always
// give the same bytes. A file gets one to a few damages, chosen to fit its form:
// - in the XML: values turned into "nan", "inf", huge or wrong-typed texts, attributes and
//   elements removed, duplicated, renamed or moved, foreign trees spliced in, tables and
//   lists garbled token by token;
// - in the text: deep nesting, entity floods, document types with nested entities,
//   duplicated attributes, comments and CDATA, other encodings;
// - in the bytes: bit flips, cuts, splices with other kinds' files, binary junk;
// - a state's binary wrapper (its length and magic number) and an archive's headers,
//   offsets, sizes, checksums, entry names (climbing out with "../") and inflating size.
// The parent process uses it; it needs no editor and no processor.
class FuzzMutator
{
public:
    // The valid file of each kind, by kind name.
    using Seeds = std::map<juce::String, juce::MemoryBlock>;

    explicit FuzzMutator (Seeds seeds);
    ~FuzzMutator();

    struct Made
    {
        juce::MemoryBlock bytes;
        // The damages done, in order ("harm: fx_harm_moddep1 = nan; cut at 812").
        juce::String description;
    };

    // Needs the seed of the kind.
    Made make (const FuzzKind& kind, juce::int64 runSeed, int index) const;

    // The XML text a seed carries: the file itself, the state's text inside its wrapper, or
    // the archive's first entry.
    static juce::String documentText (const FuzzKind& kind, const juce::MemoryBlock& seed);
    // An element's attributes as (name, value), in order; found in one pass (the framework's
    // look-up by index starts from the first attribute each time).
    static std::vector<std::pair<juce::String, juce::String>> attributesOf (const juce::XmlElement& element);

    // UTF-8 text in the framework's binary state wrapper, with a length that matches.
    static juce::MemoryBlock wrapState (const juce::MemoryBlock& utf8);

    // The name climbing out of the folder that a damaged archive's entry may carry; the
    // loader's check looks for files so named.
    static constexpr const char* escapeMarker = "escaped-entry";

private:
    // The document damaged, as UTF-8 bytes (a cut may end inside a character).
    std::string mutateDocument (const juce::String& text, juce::Random& random, juce::StringArray& what) const;
    void mutateTree (juce::XmlElement& root, juce::Random& random, juce::StringArray& what) const;
    std::string mutateMarkup (std::string text, juce::Random& random, juce::StringArray& what) const;
    void mutateBytes (juce::MemoryBlock& bytes, juce::Random& random, juce::StringArray& what) const;

    juce::String oddValue (const juce::String& current, juce::Random& random) const;
    juce::String garbleTokens (const juce::String& value, juce::Random& random) const;
    const juce::XmlElement* foreignRoot (juce::Random& random) const;

    juce::MemoryBlock makeState (const FuzzKind& kind, juce::Random& random, juce::StringArray& what) const;
    juce::MemoryBlock makeArchive (const FuzzKind& kind, int index, juce::Random& random, juce::StringArray& what) const;

    Seeds seeds;
    std::map<juce::String, juce::String> documents;
    std::vector<std::unique_ptr<juce::XmlElement>> roots;
    juce::StringArray tags, attributeNames;
};
