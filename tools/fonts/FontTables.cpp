/*
 * Takes a font file apart into tables by tag and writes them back as a plain font file or a WOFF
 * one. The FontBytes helpers read and write big-endian numbers and check the bounds on each
 * access, so a truncated file ends in an exception. fromData copies the tables out, inflating
 * packed ones, and has and get serve them by tag. toWoff first settles the checksum in the head
 * table through fillInFileChecksum, which itself serialises the font with toSfnt.
 */
#include "tools/fonts/FontTables.h"

#include <stdexcept>

namespace FontBytes
{
namespace
{
void need (const juce::MemoryBlock& data, size_t offset, size_t size)
{
    // Compared by subtraction, because offset + size could wrap for sizes read from a file.
    if (offset > data.getSize() || size > data.getSize() - offset)
        throw std::runtime_error ("font data ends early");
}

const juce::uint8* bytes (const juce::MemoryBlock& data)
{
    return static_cast<const juce::uint8*> (data.getData());
}
} // namespace

juce::uint32 u32 (const juce::MemoryBlock& data, size_t offset)
{
    need (data, offset, 4);
    const auto* b = bytes (data) + offset;
    // The casts come before the shifts: a byte of 0x80 or more, promoted to int, would be shifted
    // into the sign bit.
    return ((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) | ((juce::uint32) b[2] << 8) | b[3];
}

juce::uint16 u16 (const juce::MemoryBlock& data, size_t offset)
{
    need (data, offset, 2);
    const auto* b = bytes (data) + offset;
    return (juce::uint16) ((b[0] << 8) | b[1]);
}

juce::int16 s16 (const juce::MemoryBlock& data, size_t offset)
{
    return (juce::int16) u16 (data, offset);
}

void put32 (juce::MemoryBlock& data, size_t offset, juce::uint32 value)
{
    need (data, offset, 4);
    auto* b = static_cast<juce::uint8*> (data.getData()) + offset;
    b[0] = (juce::uint8) (value >> 24);
    b[1] = (juce::uint8) (value >> 16);
    b[2] = (juce::uint8) (value >> 8);
    b[3] = (juce::uint8) value;
}

void put16 (juce::MemoryBlock& data, size_t offset, juce::uint16 value)
{
    need (data, offset, 2);
    auto* b = static_cast<juce::uint8*> (data.getData()) + offset;
    b[0] = (juce::uint8) (value >> 8);
    b[1] = (juce::uint8) value;
}

void append32 (juce::MemoryBlock& data, juce::uint32 value)
{
    const auto at = data.getSize();
    // The new bytes get their value from put32 straight afterwards.
    data.setSize (at + 4);
    put32 (data, at, value);
}

void append16 (juce::MemoryBlock& data, juce::uint16 value)
{
    const auto at = data.getSize();
    data.setSize (at + 2);
    put16 (data, at, value);
}

juce::MemoryBlock slice (const juce::MemoryBlock& data, size_t offset, size_t size)
{
    need (data, offset, size);
    return juce::MemoryBlock (bytes (data) + offset, size);
}

// Adds up big-endian 32-bit words modulo 2^32, as if the data were padded with zeros. The six
// bytes 00 00 00 01 00 02 give 1 + 0x00020000 = 0x00020001.
juce::uint32 checksum (const juce::MemoryBlock& data)
{
    juce::uint32 sum = 0;
    const auto* b = bytes (data);

    for (size_t i = 0; i < data.getSize(); i += 4)
    {
        juce::uint32 word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.getSize() ? b[i + k] : 0u);
        sum += word;
    }

    return sum;
}
} // namespace FontBytes

using namespace FontBytes;

namespace
{
constexpr juce::uint32 woffSignature = 0x774F4646; // "wOFF"
constexpr size_t woffHeaderSize = 44, woffEntrySize = 20, sfntHeaderSize = 12, sfntEntrySize = 16;

// Keeps trailing spaces, so a three-letter tag is stored under a four-character key such as "cvt
// ".
std::string tagText (juce::uint32 tag)
{
    return { (char) (tag >> 24), (char) (tag >> 16), (char) (tag >> 8), (char) tag };
}

// Packs the first four characters, filling a shorter tag with spaces.
juce::uint32 tagValue (const std::string& tag)
{
    juce::uint32 value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | (juce::uint8) (i < tag.size() ? tag[i] : ' ');
    return value;
}

size_t padded (size_t size)
{
    // Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
    return (size + 3) & ~(size_t) 3;
}

juce::MemoryBlock inflate (const juce::MemoryBlock& packed, size_t size)
{
    juce::MemoryInputStream in (packed, false);
    juce::GZIPDecompressorInputStream unzip (&in, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock out (size);

    // Data that ends early yields fewer bytes than the directory promised.
    if ((size_t) unzip.read (out.getData(), (int) size) != size)
        throw std::runtime_error ("a compressed table does not inflate to its size");

    return out;
}

juce::MemoryBlock deflate (const juce::MemoryBlock& plain)
{
    // The inner scope matters: the compressor writes its last bytes to out when it is destroyed,
    // so out is read only after that.
    juce::MemoryOutputStream out;
    {
        juce::GZIPCompressorOutputStream zip (out, 9); // zlib format, as WOFF wants
        zip.write (plain.getData(), plain.getSize());
    }
    return out.getMemoryBlock();
}
} // namespace

FontTables FontTables::fromData (const juce::MemoryBlock& data)
{
    FontTables font;

    if (u32 (data, 0) == woffSignature)
    {
        font.flavour = u32 (data, 4);
        const auto count = u16 (data, 12);

        for (size_t i = 0; i < count; ++i)
        {
            const auto entry = woffHeaderSize + i * woffEntrySize;
            const auto offset = u32 (data, entry + 4), packedSize = u32 (data, entry + 8), size = u32 (data, entry + 12);
            auto table = slice (data, offset, packedSize);
            // A table whose packed size is not below its full size is stored uncompressed and
            // taken as it is.
            font.tables[tagText (u32 (data, entry))] = packedSize < size ? inflate (table, size) : std::move (table);
        }
    }
    else
    {
        font.flavour = u32 (data, 0);
        if (font.flavour != 0x00010000 && font.flavour != 0x74727565) // TrueType outlines only
            throw std::runtime_error ("not a TrueType or WOFF 1 font");

        const auto count = u16 (data, 4);

        for (size_t i = 0; i < count; ++i)
        {
            const auto entry = sfntHeaderSize + i * sfntEntrySize;
            // An entry holds tag, checksum, offset and length; the checksum is not compared here.
            font.tables[tagText (u32 (data, entry))] = slice (data, u32 (data, entry + 8), u32 (data, entry + 12));
        }
    }

    // Later code can then get these tables without asking has first; others remain optional.
    for (const char* needed : { "head", "hhea", "maxp", "cmap", "glyf", "loca", "hmtx" })
        if (! font.has (needed))
            throw std::runtime_error (std::string ("no ") + needed + " table");

    return font;
}

FontTables FontTables::fromFile (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        throw std::runtime_error ("cannot read " + file.getFullPathName().toStdString());

    return fromData (data);
}

bool FontTables::has (const std::string& tag) const
{
    return tables.count (tag) > 0;
}

// The reference points into the stored table, so it must not be used after that tag is removed.
const juce::MemoryBlock& FontTables::get (const std::string& tag) const
{
    const auto found = tables.find (tag);

    if (found == tables.end())
        throw std::runtime_error ("no " + tag + " table");

    return found->second;
}

void FontTables::set (const std::string& tag, juce::MemoryBlock data)
{
    tables[tag] = std::move (data);
}

void FontTables::remove (const std::string& tag)
{
    tables.erase (tag);
}

std::vector<std::string> FontTables::tags() const
{
    std::vector<std::string> result;
    for (const auto& [tag, data] : tables)
        result.push_back (tag);
    return result;
}

void FontTables::fillInFileChecksum()
{
    // The whole file sums to 0xB1B0AFBA once the head table holds the adjustment.
    put32 (tables.at ("head"), 8, 0);
    // toSfnt has to run while the field is still zero. The subtraction wraps modulo 2^32, as the
    // checksum does.
    put32 (tables.at ("head"), 8, 0xB1B0AFBA - checksum (toSfnt()));
}

// Writes the head table's adjustment as it stands. fillInFileChecksum calls this function, so
// calling it from here would recurse without end.
juce::MemoryBlock FontTables::toSfnt()
{
    // Tables in tag order, each on a four-byte boundary; the head table's checksum is taken
    // with its adjustment field at zero, as readers recompute it.
    const auto count = (juce::uint16) tables.size();
    // Search fields for the directory: 10 tables give power 8 and log2 3, so a search range of 128
    // and a range shift of 160 - 128 = 32.
    juce::uint16 power = 1, log2 = 0;
    while (power * 2 <= count)
    {
        power = (juce::uint16) (power * 2);
        ++log2;
    }

    juce::MemoryBlock file;
    append32 (file, flavour);
    append16 (file, count);
    append16 (file, (juce::uint16) (power * 16));
    append16 (file, log2);
    append16 (file, (juce::uint16) (count * 16 - power * 16));

    // Data begins right after the directory, at byte 12 + 10 * 16 = 172 for 10 tables. The two
    // loops must visit the tables in the same order, or these offsets would point at the wrong
    // data.
    auto offset = sfntHeaderSize + count * sfntEntrySize;
    for (const auto& [tag, data] : tables)
    {
        auto summed = data;
        if (tag == "head")
            put32 (summed, 8, 0);

        append32 (file, tagValue (tag));
        append32 (file, checksum (summed));
        append32 (file, (juce::uint32) offset);
        // The length is the real one without padding; only the offset advances by the padded size.
        append32 (file, (juce::uint32) data.getSize());
        offset += padded (data.getSize());
    }

    for (const auto& [tag, data] : tables)
    {
        file.append (data.getData(), data.getSize());
        file.setSize (padded (file.getSize()), true);
    }

    return file;
}

juce::MemoryBlock FontTables::toWoff()
{
    // Comes before the tables are compressed, since it changes the head table.
    fillInFileChecksum();

    // The size of the font once unpacked, which the header states; it adds up the same parts that
    // toSfnt writes.
    size_t sfntSize = sfntHeaderSize + tables.size() * sfntEntrySize;
    for (const auto& [tag, data] : tables)
        sfntSize += padded (data.getSize());

    std::vector<juce::MemoryBlock> stored;
    for (const auto& [tag, data] : tables)
    {
        auto packed = deflate (data);
        // Kept plain unless compression saves at least one byte, because fromData recognises
        // packed tables by their smaller size.
        stored.push_back (packed.getSize() < data.getSize() ? std::move (packed) : data);
    }

    // Header and directory are reserved as zeros first and filled in place while the data grows
    // behind them. Header fields not written below stay zero, which says there is no metadata or
    // private block.
    juce::MemoryBlock file (woffHeaderSize + tables.size() * woffEntrySize, true);
    size_t index = 0;

    for (const auto& [tag, data] : tables)
    {
        const auto entry = woffHeaderSize + index * woffEntrySize;
        auto summed = data;
        if (tag == "head")
            put32 (summed, 8, 0);

        put32 (file, entry, tagValue (tag));
        // The current end of the file is where this table is about to be appended; the padding
        // after each table keeps it aligned.
        put32 (file, entry + 4, (juce::uint32) file.getSize());
        put32 (file, entry + 8, (juce::uint32) stored[index].getSize());
        put32 (file, entry + 12, (juce::uint32) data.getSize());
        // The checksum covers the uncompressed table, as in a plain font file.
        put32 (file, entry + 16, checksum (summed));

        file.append (stored[index].getData(), stored[index].getSize());
        file.setSize (padded (file.getSize()), true);
        ++index;
    }

    put32 (file, 0, woffSignature);
    put32 (file, 4, flavour);
    // The total length is known only after the last table has been appended.
    put32 (file, 8, (juce::uint32) file.getSize());
    put16 (file, 12, (juce::uint16) tables.size());
    put32 (file, 16, (juce::uint32) sfntSize);
    put16 (file, 20, 1); // version 1.0 of the font package
    return file;
}
