#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Writes and damages zip archives byte by byte, so that an archive can carry what no
// well-behaved writer produces: entry names that climb out of a folder, wrong sizes and
// checksums, unknown methods, offsets past the end. The time stamps are fixed, so the same
// entries always give the same bytes.
struct FuzzZip
{
    struct Entry
    {
        juce::MemoryBlock name;   // raw bytes of the stored name, not necessarily UTF-8
        juce::MemoryBlock data;
        bool deflate = true;
    };

    static juce::MemoryBlock write (const std::vector<Entry>& entries);

    // The text of the first entry of an archive, or empty.
    static juce::String firstEntryText (const juce::MemoryBlock& archive);

    // One structural fault in an archive written by write(): a header field, an offset, a
    // checksum or the compressed data. Says what it did.
    static juce::String damage (juce::MemoryBlock& archive, juce::Random& random);

    static juce::uint32 crc32 (const void* data, size_t size) noexcept;
};
