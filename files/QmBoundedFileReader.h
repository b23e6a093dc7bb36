#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reads files and texts that come from outside (the settings file, presets, tables, the
// clipboard, anything a user may have put in a folder or dropped) without trusting them, and
// before the framework's XML parser sees any of it:
// - only regular files: a pipe in a file's place would block the open, a device never end;
// - at most a limit of bytes, counted as they are read rather than taken from what the file
//   system or a container claims;
// - text only when it is valid UTF-8;
// - XML only within limits that keep the framework's parser safe and quick: bounded nesting
//   (it recurses once per level), no document type (it expands the entities one declares
//   without bound), and bounded work for character references (it appends each decoded
//   reference of an attribute value to a string that grows a few bytes at a time, so a
//   value full of them costs time that grows with the square of its length);
// - no "base64:" value that declares more bytes than its text holds (the framework
//   allocates the declared size before it decodes a byte);
// - unless the caller reads repeats by a rule of its own, no attribute twice in one element
//   (value trees keep both copies, show the first and save both).
// Anything else gives nothing, and says why when asked.
//
// Threads: any; no shared state.
class QmBoundedFileReader
{
public:
    // Larger than any file the plug-in writes, small enough to hold in memory at once.
    static constexpr juce::int64 defaultMaxBytes = 4 * 1024 * 1024;

    // Deeper elements never occur in what the plug-in writes.
    static constexpr int maxNesting = 32;

    // Per attribute value or text run: references times decoded characters, summed over the
    // document. What the plug-in writes holds few references (a name with an "&amp;", a path
    // in a script outside ASCII, each such character one reference); this allows some 8 000
    // of them in one value of 8 000 characters, which the parser decodes in a few
    // milliseconds.
    static constexpr juce::int64 maxReferenceWork = 1 << 26;

    enum class Problem
    {
        none,
        missing,            // nothing at that path
        notAFile,           // a folder, a pipe, a device
        cannotOpen,         // no permission, a link that leads nowhere or in a circle
        tooLarge,
        notText,            // not UTF-8, or holds a zero byte
        noElement,          // an empty text, or plain text
        incomplete,         // ends inside a tag, a value or a comment, or leaves an element open
        documentType,
        tooDeep,
        tooManyReferences,
        badAttribute,       // a binary value that lies about its size
        repeatedAttribute,  // one attribute twice in an element
        notXml              // the parser refuses it
    };

    // Whether an element may name an attribute twice: only a reader with its own rule for
    // them (the plug-in state's) keeps them.
    enum class Repeats
    {
        refused,
        kept
    };

    // A short phrase for a message: "it is nested too deeply".
    static juce::String describe (Problem problem);

    // What a scan finds before any parser sees the text. Comments, processing instructions
    // and CDATA are skipped; depth and referenceWork are valid when problem is none (an
    // empty text has depth 0 and is no problem here).
    struct Shape
    {
        int depth = 0;
        juce::int64 referenceWork = 0;
        bool repeatsAName = false;
        Problem problem = Problem::none;
    };

    static Shape measure (const juce::String& text);

    // measure's verdict against the limits above: none for a text the framework's parser may
    // take.
    static Problem checkXml (const juce::String& text, Repeats repeats = Repeats::refused);

    // The whole content, or nothing for a missing or unreadable file, anything that is not a
    // regular file, or more than maxBytes.
    static std::optional<juce::MemoryBlock> readBytes (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes,
                                                       Problem* why = nullptr);
    static std::optional<juce::MemoryBlock> readBytes (juce::InputStream& in, juce::int64 maxBytes);

    // UTF-8 text with a leading byte-order mark dropped; nothing for invalid UTF-8 or a
    // zero byte inside.
    static std::optional<juce::String> toText (const juce::MemoryBlock& bytes);

    static std::optional<juce::String> readText (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes,
                                                 Problem* why = nullptr);

    // One XML element, or null.
    static std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text, Problem* why = nullptr,
                                                       Repeats repeats = Repeats::refused);
    static std::unique_ptr<juce::XmlElement> readXml (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes,
                                                      Problem* why = nullptr);
};
