#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reads files that come from outside (presets, tables, anything a user may have put in a
// folder or dropped) without trusting them: at most a limit of bytes, counted as they are
// read rather than taken from what the file system or a container claims; text only when it
// is valid UTF-8; XML only within the limits the plug-in state reader keeps (bounded
// nesting, no document type). Anything else gives nothing.
//
// Threads: any; no shared state.
class QmBoundedFileReader
{
public:
    // Larger than any file the plug-in writes, small enough to hold in memory at once.
    static constexpr juce::int64 defaultMaxBytes = 4 * 1024 * 1024;

    // The whole content, or nothing for a missing or unreadable file, a folder, or more
    // than maxBytes.
    static std::optional<juce::MemoryBlock> readBytes (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);
    static std::optional<juce::MemoryBlock> readBytes (juce::InputStream& in, juce::int64 maxBytes);

    // UTF-8 text with a leading byte-order mark dropped; nothing for invalid UTF-8 or a
    // zero byte inside.
    static std::optional<juce::String> toText (const juce::MemoryBlock& bytes);

    static std::optional<juce::String> readText (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);

    // One XML element, or null.
    static std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);
    static std::unique_ptr<juce::XmlElement> readXml (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);
};
