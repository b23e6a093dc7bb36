#include "params/QmFloatTableText.h"

#include <cmath>
#include <cstring>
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

    int sixBitsOf (juce::juce_wchar c) noexcept
    {
        for (int v = 0; v < 64; ++v)
            if (alphabet[v] == c)
                return v;

        return 0;
    }

    constexpr int maxCountDigits = 9;
    constexpr int maxExactCount = 1 << 24;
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
    const int dot = text.indexOfChar ('.');

    if (dot <= 0 || dot > maxCountDigits || count < 0)
        return -1;

    const auto countText = text.substring (0, dot);

    if (! countText.containsOnly ("0123456789"))
        return -1;

    const auto declaredBytes = (size_t) countText.getLargeIntValue();
    const size_t capacity = (size_t) count * 4;
    std::vector<juce::uint8> bytes (capacity, 0);

    size_t bitPos = 0;
    const size_t bitLimit = capacity * 8;

    for (auto p = text.getCharPointer() + dot + 1; ! p.isEmpty() && bitPos < bitLimit;)
    {
        const auto c = p.getAndAdvance();

        if (c < firstCode || c > lastCode)
            continue;

        int bits = sixBitsOf (c);

        // Six bits, least significant first, as the framework packs them.
        for (int b = 0; b < 6 && bitPos < bitLimit; ++b, ++bitPos, bits >>= 1)
            if ((bits & 1) != 0)
                bytes[bitPos >> 3] = (juce::uint8) (bytes[bitPos >> 3] | (1u << (bitPos & 7)));
    }

    const size_t completeBytes = juce::jmin (bitPos / 8, declaredBytes, capacity);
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
    // changes nothing.
    const int byteCount = count * 4;
    const int dot = text.indexOfChar ('.');

    if (dot <= 0 || text.substring (0, dot) != juce::String (byteCount))
        return false;

    const auto code = text.substring (dot + 1);
    const int codeLength = (byteCount * 8 + 5) / 6;

    if (code.length() != codeLength || ! code.containsOnly (alphabet))
        return false;

    return decode (text, dest, count) == count;
}
