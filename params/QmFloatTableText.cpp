#include "params/QmFloatTableText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    // The framework's alphabet, in value order.
    constexpr const char* alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    // The framework's decoder takes every character from '+' to 'z' as six bits (those
    // outside the alphabet as 0) and skips all others; doing the same keeps old texts
    // decoding to the same bytes.
    constexpr int firstCode = '+';
    constexpr int lastCode = 'z';

    // Per character: its six bits, 0 for one the decoder takes but the alphabet lacks, -1 for
    // one it skips. Tables hold thousands of characters: a look-up per character instead of a
    // search of the alphabet.
    struct CharTable
    {
        std::array<signed char, 256> bits {};
        std::array<bool, 256> inAlphabet {};

        constexpr CharTable()
        {
            for (int c = 0; c < 256; ++c)
                bits[(size_t) c] = (signed char) (c >= firstCode && c <= lastCode ? 0 : -1);

            for (int v = 0; v < 64; ++v)
            {
                bits[(size_t) (unsigned char) alphabet[v]] = (signed char) v;
                inAlphabet[(size_t) (unsigned char) alphabet[v]] = true;
            }
        }
    };

    constexpr CharTable charTable;

    constexpr int maxCountDigits = 9;
    constexpr int maxExactCount = 1 << 24;

    bool hasByteOutsideAscii (std::string_view bytes)
    {
        return std::any_of (bytes.begin(), bytes.end(), [] (char b) { return (unsigned char) b >= 0x80; });
    }

    // The text one byte per character, so that the decoders work on plain bytes: the text's
    // own bytes when it is plain ASCII (as every stored table is); otherwise each character
    // as the framework's reader makes it of the bytes, well formed or not, with those outside
    // ASCII as a byte that no rule takes (not a digit, a dot or a code character).
    class TableChars
    {
    public:
        explicit TableChars (const juce::String& text)
            : all (text.toRawUTF8()) // to the terminator: the framework's byte count stops at a broken byte
        {
            if (hasByteOutsideAscii (all))
            {
                for (auto p = text.getCharPointer(); ! p.isEmpty();)
                {
                    const auto c = p.getAndAdvance();
                    mapped.push_back (c < 0x80 ? (char) c : '\x01');
                }

                all = mapped;
            }

            dot = all.find ('.');
        }

        TableChars (const TableChars&) = delete;
        TableChars& operator= (const TableChars&) = delete;

        std::string_view all;
        size_t dot = std::string_view::npos;

    private:
        std::string mapped;
    };
}

juce::String QmFloatTableText::encode (const float* values, int count)
{
    juce::MemoryBlock bytes ((size_t) juce::jmax (0, count) * 4, true);
    auto* out = static_cast<juce::uint8*> (bytes.getData());

    for (int i = 0; i < count; ++i)
    {
        const float v = std::isfinite (values[i]) ? values[i] : 0.0f;
        juce::uint32 bits;
        std::memcpy (&bits, &v, sizeof (bits));
        for (int b = 0; b < 4; ++b)
            out[4 * i + b] = (juce::uint8) (bits >> (8 * b));
    }

    return bytes.toBase64Encoding();
}

int QmFloatTableText::decode (const juce::String& text, float* dest, int count)
{
    const TableChars chars (text);
    const auto all = chars.all;
    const auto dot = chars.dot;

    if (dot == std::string_view::npos || dot == 0 || dot > (size_t) maxCountDigits || count < 0)
        return -1;

    juce::int64 declared = 0;

    for (size_t i = 0; i < dot; ++i)
    {
        if (all[i] < '0' || all[i] > '9')
            return -1;

        declared = declared * 10 + (all[i] - '0');
    }

    const size_t capacity = (size_t) count * 4;
    std::vector<juce::uint8> bytes (capacity, 0);

    // Six bits per character, least significant first, as the framework packs them.
    const size_t bitLimit = capacity * 8;
    size_t bitPos = 0, byteIndex = 0;
    juce::uint32 pending = 0;
    int pendingBits = 0;

    for (size_t i = dot + 1; i < all.size() && bitPos < bitLimit; ++i)
    {
        const int bits = charTable.bits[(unsigned char) all[i]];

        if (bits < 0)
            continue;

        const int take = (int) juce::jmin ((size_t) 6, bitLimit - bitPos);
        pending |= (juce::uint32) (bits & ((1 << take) - 1)) << pendingBits;
        pendingBits += take;
        bitPos += (size_t) take;

        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            bytes[byteIndex++] = (juce::uint8) (pending & 0xffu);
    }

    const size_t completeBytes = juce::jmin (bitPos / 8, (size_t) declared, capacity);
    const int completeValues = (int) (completeBytes / 4);

    for (int i = 0; i < count; ++i)
    {
        if (i < completeValues)
        {
            const juce::uint32 raw = juce::ByteOrder::littleEndianInt (bytes.data() + 4 * i);
            std::memcpy (dest + i, &raw, sizeof (float));
        }
        else
        {
            dest[i] = 0.0f;
        }
    }

    return completeValues;
}

bool QmFloatTableText::decodeExact (const juce::String& text, float* dest, int count)
{
    if (count < 0 || count > maxExactCount)
        return false;

    // Checked in full before anything is decoded, so a short, long or foreign text
    // changes nothing. What encode writes is plain ASCII, so a byte outside it rejects the
    // text and the rest can be read byte by byte.
    const int byteCount = count * 4;
    const std::string_view all (text.toRawUTF8());

    if (hasByteOutsideAscii (all))
        return false;

    const auto dot = all.find ('.');
    const auto expectedCount = std::to_string (byteCount);

    if (dot == std::string_view::npos || all.substr (0, dot) != expectedCount)
        return false;

    const auto code = all.substr (dot + 1);
    const size_t codeLength = ((size_t) byteCount * 8 + 5) / 6;

    if (code.size() != codeLength)
        return false;

    for (const char c : code)
        if (! charTable.inAlphabet[(unsigned char) c])
            return false;

    return decode (text, dest, count) == count;
}
