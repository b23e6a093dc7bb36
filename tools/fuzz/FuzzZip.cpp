/*
 * Builds zip archives field by field and breaks them in one chosen place. write() lays out a local
 * header and data for each entry while it collects the central directory in a second stream, then
 * appends that and the end record. damage() goes the other way, from the end record to the central
 * directory to the first local header, and alters what it finds there. The field offsets in
 * damage() mirror the order of the puts in write(), so the two have to change together.
 */
#include "tools/fuzz/FuzzZip.h"

#include <array>
#include <limits>

namespace
{
constexpr juce::uint32 localSignature = 0x04034b50;
constexpr juce::uint32 centralSignature = 0x02014b50;
constexpr juce::uint32 endSignature = 0x06054b50;
// 2020-01-01 00:00 in the archive's date and time fields.
constexpr int fixedDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr int fixedTime = 0;

void put16 (juce::MemoryOutputStream& out, int v) { out.writeShort ((short) v); }
void put32 (juce::MemoryOutputStream& out, juce::uint32 v) { out.writeInt ((int) v); }

// Little-endian, like the stream writers above. A read past the end gives 0, which equals none of
// the signatures, so a wild offset simply fails the signature checks.
juce::uint32 read32 (const juce::MemoryBlock& b, size_t at)
{
    if (at + 4 > b.getSize())
        return 0;
    const auto* p = static_cast<const juce::uint8*> (b.getData()) + at;
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

int read16 (const juce::MemoryBlock& b, size_t at)
{
    if (at + 2 > b.getSize())
        return 0;
    const auto* p = static_cast<const juce::uint8*> (b.getData()) + at;
    return p[0] | (p[1] << 8);
}

void write16 (juce::MemoryBlock& b, size_t at, int v)
{
    if (at + 2 <= b.getSize())
    {
        b[at] = (char) (v & 0xff);
        b[at + 1] = (char) ((v >> 8) & 0xff);
    }
}

// Writes as many of the four bytes as still fit, whereas write16() writes both of its bytes or
// none.
void write32 (juce::MemoryBlock& b, size_t at, juce::uint32 v)
{
    for (size_t i = 0; i < 4 && at + i < b.getSize(); ++i)
        b[at + i] = (char) ((v >> (8 * i)) & 0xff);
}

juce::MemoryBlock deflated (const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    {
        // Raw bits, since a zip entry holds a bare deflate stream without the zlib header. The
        // inner scope ends the compressor, which flushes its last bytes into out before they are
        // copied.
        juce::GZIPCompressorOutputStream z (out, 6, juce::GZIPCompressorOutputStream::windowBitsRaw);
        z.write (data.getData(), data.getSize());
    }
    return out.getMemoryBlock();
}

// Where the end record starts, or -1.
juce::int64 findEnd (const juce::MemoryBlock& b)
{
    // The end record is 22 bytes long without a comment, so that is the last place it can start. A
    // block shorter than that starts the loop below zero and gives -1.
    for (juce::int64 at = (juce::int64) b.getSize() - 22; at >= 0; --at)
        if (read32 (b, (size_t) at) == endSignature)
            return at;

    return -1;
}

// A damage that leaves a field as it was is none: move it off its old value.
template <typename T>
T other (T value, T old)
{
    return value != old ? value : (T) (value ^ 1);
}

// A wrong value for a size or offset that really is actual. For 100 the cases give 0, the two
// large limits, 50, something from 101 to 1048676, or any 32-bit number; for 0 the first case
// falls back to 1 through other().
juce::uint32 someSize (juce::Random& random, juce::uint32 actual)
{
    switch (random.nextInt (6))
    {
        case 0: return other (0u, actual);
        case 1: return other (0xffffffffu, actual);
        case 2: return other (0x7fffffffu, actual);
        case 3: return other (actual / 2, actual);
        case 4: return actual + 1 + (juce::uint32) random.nextInt (1 << 20);
        default: return other ((juce::uint32) random.nextInt(), actual);
    }
}
} // namespace

// The CRC-32 that zip uses, one table lookup per byte. The table is built on the first call and
// shared by later ones. Empty data gives 0, as the two inversions cancel.
juce::uint32 FuzzZip::crc32 (const void* data, size_t size) noexcept
{
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};
        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();

    juce::uint32 crc = 0xffffffffu;
    const auto* p = static_cast<const juce::uint8*> (data);

    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);

    return crc ^ 0xffffffffu;
}

juce::MemoryBlock FuzzZip::write (const std::vector<Entry>& entries)
{
    juce::MemoryOutputStream out, central;

    for (const auto& e : entries)
    {
        const auto stored = e.deflate ? deflated (e.data) : e.data;
        // Checksum and uncompressed size describe the original data, not the stored bytes.
        const auto crc = crc32 (e.data.getData(), e.data.getSize());
        // Taken before the local header is written, because the central directory must point at
        // its first byte.
        const auto offset = (juce::uint32) out.getPosition();
        const int method = e.deflate ? 8 : 0;

        put32 (out, localSignature);
        put16 (out, 20);
        put16 (out, 0);
        put16 (out, method);
        put16 (out, fixedTime);
        put16 (out, fixedDate);
        put32 (out, crc);
        put32 (out, (juce::uint32) stored.getSize());
        put32 (out, (juce::uint32) e.data.getSize());
        put16 (out, (int) e.name.getSize());
        put16 (out, 0);
        out.write (e.name.getData(), e.name.getSize());
        out.write (stored.getData(), stored.getSize());

        put32 (central, centralSignature);
        put16 (central, 20);
        put16 (central, 20);
        put16 (central, 0);
        put16 (central, method);
        put16 (central, fixedTime);
        put16 (central, fixedDate);
        put32 (central, crc);
        put32 (central, (juce::uint32) stored.getSize());
        put32 (central, (juce::uint32) e.data.getSize());
        put16 (central, (int) e.name.getSize());
        put16 (central, 0);
        put16 (central, 0);
        put16 (central, 0);
        put16 (central, 0);
        put32 (central, 0);
        put32 (central, offset);
        central.write (e.name.getData(), e.name.getSize());
    }

    const auto centralOffset = (juce::uint32) out.getPosition();
    out.write (central.getData(), central.getDataSize());
    put32 (out, endSignature);
    put16 (out, 0);
    put16 (out, 0);
    // The count appears twice: the entries on this disk and the entries in all.
    put16 (out, (int) entries.size());
    put16 (out, (int) entries.size());
    put32 (out, (juce::uint32) central.getDataSize());
    put32 (out, centralOffset);
    put16 (out, 0);
    return out.getMemoryBlock();
}

juce::String FuzzZip::firstEntryText (const juce::MemoryBlock& archive)
{
    // The stream reads the caller's block in place, without a copy, which is enough as both end
    // within this call.
    juce::MemoryInputStream source (archive, false);
    juce::ZipFile zip (source);

    if (zip.getNumEntries() < 1)
        return {};

    std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (0));
    return entry != nullptr ? entry->readEntireStreamAsString() : juce::String();
}

juce::String FuzzZip::damage (juce::MemoryBlock& b, juce::Random& random)
{
    const auto end = findEnd (b);

    if (end < 0)
        return "zip: no end record to damage";

    const auto endAt = (size_t) end;
    const auto centralAt = (size_t) read32 (b, endAt + 16);
    const bool centralOk = read32 (b, centralAt) == centralSignature;
    // Without a valid central record, localAt falls back to 0, which is where write() puts the
    // first local header anyway.
    const auto localAt = centralOk ? (size_t) read32 (b, centralAt + 42) : 0;

    switch (random.nextInt (14))
    {
        case 0:
        {
            // Half the time 0, a quarter 0xffff and a quarter one more than there are, such as 4
            // for 3 entries.
            const int n = random.nextBool() ? 0 : (random.nextBool() ? 0xffff : read16 (b, endAt + 10) + 1);
            write16 (b, endAt + 8, n);
            write16 (b, endAt + 10, n);
            return "zip: entry count " + juce::String (n);
        }
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        {
            // A size or offset: where it is written (twice when the local header repeats it).
            struct Field { const char* what; size_t at; size_t copy; };
            constexpr auto none = std::numeric_limits<size_t>::max();
            const std::array<Field, 5> fields { { { "central directory offset", endAt + 16, none },
                                                  { "central directory size", endAt + 12, none },
                                                  { "compressed size", centralAt + 20, none },
                                                  { "uncompressed size", centralAt + 24, localAt + 22 },
                                                  { "local header offset", centralAt + 42, none } } };
            // The field is drawn afresh, so the five case numbers above only make this kind of
            // damage more frequent: 5 in 14.
            const auto& field = fields[(size_t) random.nextInt ((int) fields.size())];
            const auto v = someSize (random, read32 (b, field.at));
            write32 (b, field.at, v);

            if (field.copy != none)
                write32 (b, field.copy, v);

            return "zip: " + juce::String (field.what) + " " + juce::String (v);
        }
        case 5:
        {
            // Both headers get the same method, so the fault is the method itself and not a
            // disagreement between them.
            const int method = other (std::array<int, 5> { 0, 1, 12, 99, 0xffff }[(size_t) random.nextInt (5)], read16 (b, centralAt + 10));
            write16 (b, centralAt + 10, method);
            write16 (b, localAt + 8, method);
            return "zip: method " + juce::String (method);
        }
        case 7:
        {
            // A reader uses this length to find the next central record, so a wrong one throws it
            // off for all that follow.
            const int v = other (random.nextBool() ? 0xffff : random.nextInt (400), read16 (b, centralAt + 28));
            write16 (b, centralAt + 28, v);
            return "zip: central name length " + juce::String (v);
        }
        case 8:
        {
            // The data start at localAt + 30 + name length + extra length. write() leaves no extra
            // field, so a 100 here shifts the data by 100 bytes.
            const int v = other (random.nextBool() ? 0xffff : random.nextInt (4000), read16 (b, localAt + 28));
            write16 (b, localAt + 28, v);
            return "zip: local extra length " + juce::String (v);
        }
        case 9:
            // Flipping by a constant that is not zero changes any checksum, and both copies change
            // alike.
            write32 (b, centralAt + 16, read32 (b, centralAt + 16) ^ 0x5a5a5a5au);
            write32 (b, localAt + 14, read32 (b, localAt + 14) ^ 0x5a5a5a5au);
            return "zip: wrong checksum";
        case 10:
        {
            // Compressed data garbled: the inflater sees a broken stream.
            const auto dataAt = localAt + 30 + (size_t) read16 (b, localAt + 26);
            const auto length = (size_t) read32 (b, centralAt + 20);
            const int flips = 1 + random.nextInt (16);
            for (int i = 0; i < flips && length > 0; ++i)
            {
                // The cap keeps the length within what nextInt() can take as an int.
                const auto at = dataAt + (size_t) random.nextInt ((int) juce::jmin<size_t> (length, 1 << 30));
                if (at < b.getSize())
                    b[at] = (char) (b[at] ^ (1 << random.nextInt (8)));
            }
            return "zip: compressed data garbled (" + juce::String (flips) + " bits)";
        }
        case 11:
            write32 (b, localAt, 0x12345678);
            return "zip: local header signature";
        case 12:
        {
            // write() leaves this length at 0, so any value from 1 up promises comment bytes that
            // are not there.
            const int v = random.nextBool() ? 0xffff : 1 + random.nextInt (100);
            write16 (b, endAt + 20, v);
            return "zip: comment length " + juce::String (v);
        }
        default:
        {
            // The cut falls before the end record, or at 0 when that record is all there is, so
            // the record is lost. nextInt() needs a bound of at least 1, hence the jmax.
            const auto cut = (size_t) random.nextInt ((int) juce::jmax<size_t> (1, endAt));
            b.setSize (cut);
            return "zip: cut at " + juce::String ((int) cut);
        }
    }
}
