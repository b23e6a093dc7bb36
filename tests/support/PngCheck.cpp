/*
 * Looks for the first thing wrong in a PNG held in memory and words it as a message; an empty
 * string means nothing was found. The walk over the chunks comes first: it checks each chunk's
 * bounds and CRC before using its content, reads IHDR into a Header and notes where the IDAT
 * contents lie without copying them. Once IEND has been reached, the image data is inflated and
 * measured against the row sizes worked out from that Header. The order matters, since later steps
 * rely on bytes and values the earlier ones have checked.
 */
#include "PngCheck.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace qmtest
{
namespace
{
constexpr std::array<std::uint8_t, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

// PNG stores its numbers with the high byte first: 00 00 01 0d is 269. Each byte is widened before
// its shift, since a byte of 0x80 or more moved up 24 places would not fit a signed int.
std::uint32_t bigEndian (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] << 24 | (std::uint32_t) p[1] << 16 | (std::uint32_t) p[2] << 8 | (std::uint32_t) p[3];
}

juce::String hex (std::uint32_t value)
{
    return "0x" + juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 8);
}

juce::String bytesText (std::uint64_t n)
{
    return juce::String ((juce::int64) n) + (n == 1 ? " byte" : " bytes");
}

bool isChunkType (const std::uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        if (! ((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z')))
            return false;

    return true;
}

// The IHDR fields that decide how much image data there must be. headerDamage may fill it and
// still report a bad value, so it is to be relied on only after an empty answer.
struct Header
{
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
};

// What is wrong with IHDR's 13 bytes; empty when they are sound.
juce::String headerDamage (const std::uint8_t* p, std::uint32_t length, Header& h)
{
    // This comes before any read, as the lines below reach up to p[12].
    if (length != 13)
        return "IHDR holds " + bytesText (length) + ", not 13";

    h = { bigEndian (p), bigEndian (p + 4), p[8], p[9], p[12] };

    // PNG sizes stop at 2^31 - 1. Ruling out zero here also means that rowsOf has at least one row
    // to give.
    if (h.width == 0 || h.height == 0 || h.width > 0x7fffffffu || h.height > 0x7fffffffu)
        return "IHDR gives a picture of " + juce::String ((juce::int64) h.width) + " x " + juce::String ((juce::int64) h.height)
             + " pixels";

    const auto depths = [&]() -> std::vector<int>
    {
        switch (h.colourType)
        {
            case 0: return { 1, 2, 4, 8, 16 };
            case 3: return { 1, 2, 4, 8 };
            case 2:
            case 4:
            case 6: return { 8, 16 };
            default: return {};
        }
    }();

    if (depths.empty())
        return "IHDR gives colour type " + juce::String (h.colourType) + ", which PNG does not have";

    if (std::find (depths.begin(), depths.end(), h.depth) == depths.end())
        return "IHDR gives " + juce::String (h.depth) + " bits for colour type " + juce::String (h.colourType);

    if (p[10] != 0 || p[11] != 0)
        return "IHDR gives compression method " + juce::String (p[10]) + " and filter method " + juce::String (p[11])
             + ", not 0 and 0";

    if (h.interlace > 1)
        return "IHDR gives interlace method " + juce::String (h.interlace) + ", not 0 or 1";

    return {};
}

// The rows of the image data as IHDR lays them out: per pass, how many rows of how many bytes
// (each after its filter byte). One pass without interlacing, seven (Adam7) with it.
std::vector<std::pair<std::uint64_t, std::uint64_t>> rowsOf (const Header& h)
{
    const int channels = h.colourType == 2 ? 3 : h.colourType == 4 ? 2 : h.colourType == 6 ? 4 : 1;
    const std::uint64_t bits = (std::uint64_t) channels * (std::uint64_t) h.depth;
    // Rows end on a whole byte, so the bits are rounded up: 10 pixels of 1 bit take (10 + 7) / 8 =
    // 2 bytes.
    const auto rowBytes = [bits] (std::uint64_t pixels) { return (pixels * bits + 7) / 8; };

    if (h.interlace == 0)
        return { { h.height, rowBytes (h.width) } };

    struct Pass
    {
        std::uint32_t x, y, dx, dy;
    };

    constexpr Pass passes[] { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                              { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    std::vector<std::pair<std::uint64_t, std::uint64_t>> rows;

    for (const auto& p : passes)
    {
        // The pixels from p.x on in steps of p.dx, rounded up. At width 5 the second pass,
        // starting at 4, has (5 - 4 + 7) / 8 = 1 column; at width 4 it has none. The comparison
        // keeps the unsigned subtraction from wrapping in narrower pictures.
        const std::uint64_t across = h.width > p.x ? (h.width - p.x + p.dx - 1) / p.dx : 0;
        const std::uint64_t down = h.height > p.y ? (h.height - p.y + p.dy - 1) / p.dy : 0;

        // A pass without pixels is left out, because it adds nothing to the data, not even filter
        // bytes.
        if (across > 0 && down > 0)
            rows.push_back ({ down, rowBytes (across) });
    }

    return rows;
}

// What is wrong with the image data (the IDAT chunks' bytes in order); empty when it inflates
// to exactly the rows IHDR gives, each with a filter byte of 0 to 4.
juce::String imageDataDamage (const std::vector<std::pair<const std::uint8_t*, std::uint32_t>>& pieces, const Header& h)
{
    const auto rows = rowsOf (h);
    std::uint64_t expected = 0;

    // The 1 is the filter byte: 2 rows of 2 RGB pixels at 8 bits need 2 * (1 + 6) = 14 bytes.
    for (const auto& [count, bytes] : rows)
        expected += count * (1 + bytes);

    z_stream z {};

    if (inflateInit (&z) != Z_OK)
        return "zlib could not start inflating its image data";

    // One buffer reused for each batch of output: only the filter bytes and the total are looked
    // at, so the inflated picture need not be held whole.
    std::array<std::uint8_t, 65536> out;
    std::uint64_t produced = 0;
    // Where the next row's filter byte lies in the inflated data, and which row that is.
    std::uint64_t nextFilter = 0;
    size_t pass = 0;
    std::uint64_t rowInPass = 0;
    int result = Z_OK;
    juce::String damage;

    // Each piece is fed until zlib has taken all of it and has no more output waiting.
    for (size_t piece = 0; piece < pieces.size() && result != Z_STREAM_END && damage.isEmpty(); ++piece)
    {
        z.next_in = const_cast<Bytef*> (pieces[piece].first);
        z.avail_in = pieces[piece].second;

        do
        {
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            result = inflate (&z, Z_NO_FLUSH);

            // An empty IDAT chunk ends up here, as does a piece whose last output just filled the
            // buffer. Neither is damage: the next piece goes on with the same stream.
            if (result == Z_BUF_ERROR)
                break; // no progress without more input

            if (result != Z_OK && result != Z_STREAM_END)
            {
                damage = "its image data does not inflate (zlib: " + juce::String (z.msg != nullptr ? z.msg : "error "
                         + juce::String (result)) + ") after " + bytesText (produced) + " of the " + bytesText (expected)
                         + " IHDR gives";
                break;
            }

            const auto got = (std::uint64_t) (out.size() - z.avail_out);

            // nextFilter counts from the start of the whole inflated data, and produced is where
            // this batch starts. With rows of 7 bytes the filters lie at 0, 7 and 14; one beyond
            // this batch waits for a later one, so a row may be longer than the buffer.
            while (nextFilter < produced + got && pass < rows.size())
            {
                const auto filter = out[(size_t) (nextFilter - produced)];

                if (filter > 4)
                {
                    damage = "row " + juce::String ((juce::int64) rowInPass + 1)
                           + (rows.size() > 1 ? " of pass " + juce::String ((int) pass + 1) : juce::String())
                           + " of its image data has filter " + juce::String (filter) + ", not 0 to 4";
                    break;
                }

                nextFilter += 1 + rows[pass].second;

                if (++rowInPass == rows[pass].first)
                {
                    ++pass;
                    rowInPass = 0;
                }
            }

            produced += got;

            // Checked for each batch, so that data much larger than IHDR gives stops here instead
            // of being inflated to its end.
            if (damage.isEmpty() && produced > expected)
                damage = "its image data inflates to more than the " + bytesText (expected) + " IHDR gives";

            if (damage.isEmpty() && result == Z_STREAM_END
                && (z.avail_in > 0 || std::any_of (pieces.begin() + (std::ptrdiff_t) piece + 1, pieces.end(), [] (const auto& p) { return p.second > 0; })))
                damage = "its IDAT chunks hold bytes after the end of the compressed image data";
        } while (damage.isEmpty() && result != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
    }

    // Damage found in the loop is kept until here rather than returned at once, so that zlib's
    // memory is released in that case too.
    inflateEnd (&z);

    if (damage.isNotEmpty())
        return damage;

    if (result != Z_STREAM_END)
        return "its image data ends before its compressed stream does, after " + bytesText (produced) + " of the "
             + bytesText (expected) + " IHDR gives";

    // Too many bytes were already reported in the loop, so this is a stream that ends properly but
    // too early.
    if (produced != expected)
        return "its image data inflates to " + bytesText (produced) + ", not the " + bytesText (expected) + " that IHDR's "
             + juce::String ((juce::int64) h.width) + " x " + juce::String ((juce::int64) h.height) + " pixels need";

    return {};
}
} // namespace

juce::String PngCheck::damageOf (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return "it cannot be read";

    return damageOf (bytes);
}

juce::String PngCheck::damageOf (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    const std::uint64_t size = bytes.getSize();

    // A file cut inside the signature still begins as a PNG file does.
    if (! std::equal (signature.begin(), signature.begin() + (std::ptrdiff_t) std::min<std::uint64_t> (size, signature.size()), data))
        return "it does not begin with the PNG signature";

    // An empty file passes the comparison above, as no byte differs, and is reported here.
    if (size < signature.size())
        return "cut short: " + bytesText (size) + ", fewer than the PNG signature's 8";

    std::uint64_t at = signature.size();
    int index = 0;
    juce::String last;
    Header header;
    bool palette = false, ended = false;
    int idatRun = 0; // 0 before the first IDAT, 1 within the IDAT chunks, 2 after them
    std::vector<std::pair<const std::uint8_t*, std::uint32_t>> imageData;

    // Each turn starts with at on a chunk's length field and ends by moving it past the chunk's
    // CRC. IHDR, at byte 8 with 13 bytes of content, takes 25, so the second chunk starts at byte
    // 33.
    while (at < size)
    {
        ++index;
        const auto left = size - at;
        const auto where = "chunk " + juce::String (index);
        const auto atByte = " at byte " + juce::String ((juce::int64) at);

        if (ended)
            return bytesText (left) + " after the IEND chunk" + atByte;

        if (left < 12)
            return "cut short: " + bytesText (left) + atByte + ", where " + where + "'s length, type and CRC take at least 12";

        const auto length = bigEndian (data + at);
        const auto* type = data + at + 4;

        if (! isChunkType (type))
            return where + atByte + " has no chunk type (bytes " + juce::String::toHexString (type, 4) + ")";

        const juce::String name (reinterpret_cast<const char*> (type), 4);
        const auto named = where + " (" + name + ")" + atByte;

        if (length > 0x7fffffffu)
            return named + " gives a length of " + juce::String ((juce::int64) length) + ", more than a PNG chunk may hold";

        // Widened to 64 bits before adding, so the sum cannot wrap. This has to hold before the
        // stored CRC is read, which lies right behind the content.
        if ((std::uint64_t) length + 12 > left)
            return "cut short: " + named + " takes " + bytesText ((std::uint64_t) length + 12) + " with its length, type and CRC, "
                 + "and the file ends " + bytesText (left) + " into it";

        const auto* content = type + 4;
        const auto stored = bigEndian (content + length);
        // The CRC covers the type and the content but not the length, hence 4 + length bytes from
        // type on. The inner call gives zlib's starting value.
        const auto computed = (std::uint32_t) crc32 (crc32 (0L, Z_NULL, 0), type, 4 + length);

        if (stored != computed)
            return named + ": its CRC is " + hex (stored) + ", its bytes give " + hex (computed);

        if (index == 1 && name != "IHDR")
            return "its first chunk is " + name + ", not IHDR";

        if (name == "IHDR")
        {
            if (index != 1)
                return named + ": a second IHDR";

            if (auto damage = headerDamage (content, length, header); damage.isNotEmpty())
                return damage;
        }
        else if (name == "PLTE")
        {
            palette = true;
        }
        else if (name == "IDAT")
        {
            if (idatRun == 2)
                return named + ": an IDAT chunk apart from the others, which must follow each other";

            idatRun = 1;
            imageData.push_back ({ content, length });
        }
        else if (name == "IEND")
        {
            if (length != 0)
                return named + " holds " + bytesText (length) + ", not none";

            ended = true;
        }

        // The first other chunk after an IDAT closes the run, so a later IDAT is caught above.
        if (name != "IDAT" && idatRun == 1)
            idatRun = 2;

        last = name;
        at += (std::uint64_t) length + 12;
    }

    if (index == 0)
        return "cut short: nothing after the PNG signature";

    if (! ended)
        return "cut short: it ends after chunk " + juce::String (index) + " (" + last + ") without an IEND chunk";

    if (imageData.empty())
        return "no IDAT chunk: it holds no image data";

    if (header.colourType == 3 && ! palette)
        return "no PLTE chunk, and IHDR gives palette colours";

    return imageDataDamage (imageData, header);
}
} // namespace qmtest
