#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// A TrueType font as its tables: read from a plain font file or a WOFF 1 file, written as
// either. Reading checks every offset against the data; a file that does not hold a font
// throws std::runtime_error with the reason.
class FontTables
{
public:
    static FontTables fromData (const juce::MemoryBlock& data);
    static FontTables fromFile (const juce::File& file);

    bool has (const std::string& tag) const;
    const juce::MemoryBlock& get (const std::string& tag) const; // throws when absent
    void set (const std::string& tag, juce::MemoryBlock data);
    void remove (const std::string& tag);
    std::vector<std::string> tags() const;

    // The plain font file, its head table's whole-file checksum filled in.
    juce::MemoryBlock toSfnt();

    // The WOFF 1 file: each table zlib-compressed where that makes it smaller.
    juce::MemoryBlock toWoff();

private:
    juce::uint32 flavour = 0x00010000;
    std::map<std::string, juce::MemoryBlock> tables;

    void fillInFileChecksum();
};

// Big-endian reads and writes with bounds checks (a read past the end throws).
namespace FontBytes
{
juce::uint32 u32 (const juce::MemoryBlock& data, size_t offset);
juce::uint16 u16 (const juce::MemoryBlock& data, size_t offset);
juce::int16 s16 (const juce::MemoryBlock& data, size_t offset);
void put32 (juce::MemoryBlock& data, size_t offset, juce::uint32 value);
void put16 (juce::MemoryBlock& data, size_t offset, juce::uint16 value);
void append32 (juce::MemoryBlock& data, juce::uint32 value);
void append16 (juce::MemoryBlock& data, juce::uint16 value);
juce::MemoryBlock slice (const juce::MemoryBlock& data, size_t offset, size_t size);
juce::uint32 checksum (const juce::MemoryBlock& data);
} // namespace FontBytes
