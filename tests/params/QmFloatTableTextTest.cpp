/*
 * Tests the text form of float tables, a byte count, a dot and six bits per character, against two
 * yardsticks: JUCE's own base64 output for well-formed texts, and a slow decoder written out below
 * for random ones. encode must match the framework except for values that are not finite. decode
 * returns the number of whole values or -1, and decodeExact accepts or refuses; after a refusal
 * both must leave the destination as it was.
 */
#include "params/QmFloatTableText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

// The expected text: JUCE writes the byte count in decimal, a dot, then the raw bytes, so four
// floats begin with "16.".
juce::String frameworkText (const std::vector<float>& values)
{
    juce::MemoryBlock bytes (values.data(), values.size() * sizeof (float));
    return bytes.toBase64Encoding();
}

TEST (QmFloatTableText, encodesAsTheFrameworkWithNonFiniteValuesAsZero)
{
    const float values[] = { 1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -2.5f };

    // Texts are compared, not floats; NaN and infinity must come out as the four zero bytes of
    // 0.0f.
    EXPECT_EQ (QmFloatTableText::encode (values, 4), frameworkText ({ 1.0f, 0.0f, 0.0f, -2.5f }));
}

TEST (QmFloatTableText, decoderMatchesTheFrameworkOnWellFormedText)
{
    constexpr int tableSize = 1024;
    juce::Random r (42);
    std::vector<float> values (tableSize);

    for (auto& v : values)
        v = r.nextFloat() * 3.0f - 1.0f;

    std::vector<float> decoded (tableSize, -1.0f);
    EXPECT_EQ (QmFloatTableText::decode (frameworkText (values), decoded.data(), tableSize), tableSize);
    EXPECT_EQ (decoded, values);

    std::vector<float> exact (tableSize, -1.0f);
    EXPECT_TRUE (QmFloatTableText::decodeExact (frameworkText (values), exact.data(), tableSize));
    EXPECT_EQ (exact, values);
}

// The same texts through both rules: the tolerant one keeps the whole values a text holds,
// the strict one takes only exactly what encode writes. A rejected text leaves dest alone.
TEST (QmFloatTableText, tolerantAndStrictRulesOnDamagedTexts)
{
    const std::vector<float> values { 0.25f, -1.5f, 3.0e8f, 1.0f };
    const auto full = frameworkText (values);    // "16." and 22 characters
    const auto code = full.fromFirstOccurrenceOf (".", false, false);
    // 16 bytes are 128 bits, and 22 characters carry 132; the cases below cut and replace at
    // positions that rely on this length.
    ASSERT_EQ (code.length(), 22);

    struct Case
    {
        juce::String text;
        int tolerant;     // decode's result
        bool strict;      // decodeExact's result
    };

    // In the '/' row the last character covers bits 126 to 131, of which only two belong to the
    // data. Those are the top bits of 1.0f (0x3F800000) and are zero, so reading '/' as zero
    // changes no value and decode still gives all four. The row claiming 8 bytes stops at 8 / 4 =
    // 2 values although the characters hold more.
    const Case cases[] = {
        { full, 4, true },
        { "16." + code.substring (0, 11), 2, false },            // 66 bits: two whole values
        { "16." + code + "AAAA", 4, false },                      // trailing characters
        { "8." + code, 2, false },                                // claims fewer bytes
        { "99999999." + code, 4, false },                         // claims more than dest holds
        { "16." + code.replaceSection (21, 1, "/"), 4, false },   // '/' is outside the alphabet
        { " " + full, -1, false },                                // not a plain count before the dot
        { "-16." + code, -1, false },
        { "1234567890." + code, -1, false },                      // more digits than any table
        { "." + code, -1, false },
        { "no dot", -1, false },
    };

    for (const auto& c : cases)
    {
        // 9 appears in no value, so an element that was never written can be told from one set to
        // zero.
        std::vector<float> tolerant (4, 9.0f);
        EXPECT_EQ (QmFloatTableText::decode (c.text, tolerant.data(), 4), c.tolerant) << c.text;

        for (int i = 0; i < 4; ++i)
        {
            const float expected = c.tolerant < 0 ? 9.0f : (i < c.tolerant ? values[(size_t) i] : 0.0f);
            EXPECT_EQ (tolerant[(size_t) i], expected) << c.text << " at " << i;
        }

        std::vector<float> strict (4, 9.0f);
        EXPECT_EQ (QmFloatTableText::decodeExact (c.text, strict.data(), 4), c.strict) << c.text;
        EXPECT_EQ (strict, c.strict ? values : std::vector<float> (4, 9.0f)) << c.text;
    }
}

} // namespace

namespace
{
// The rules read character by character as the framework's reader makes characters of the
// bytes (well formed or not), bit by bit: what both decoders must answer for any text.
int referenceDecode (const juce::String& text, std::vector<float>& dest)
{
    const juce::String alphabet (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
    const int dot = text.indexOfChar ('.');

    // One to nine digits must stand before the first dot, so the count always fits the types used
    // below.
    if (dot <= 0 || dot > 9 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return -1;

    const auto declared = (size_t) text.substring (0, dot).getLargeIntValue();
    const size_t capacity = dest.size() * 4, bitLimit = capacity * 8;
    std::vector<juce::uint8> bytes (capacity, 0);
    size_t bitPos = 0;

    for (auto p = text.getCharPointer() + dot + 1; ! p.isEmpty() && bitPos < bitLimit;)
    {
        const auto c = p.getAndAdvance();

        // Characters outside '+' to 'z' use up no bits. Others inside that span but not in the
        // alphabet, such as '/', take six zero bits through jmax below.
        if (c < '+' || c > 'z')
            continue;

        const int bits = juce::jmax (0, alphabet.indexOfChar (c));

        // The low bit goes first: 'A' has index 1 and sets only bit 0 of its six.
        for (int b = 0; b < 6 && bitPos < bitLimit; ++b, ++bitPos)
            if (((bits >> b) & 1) != 0)
                bytes[bitPos >> 3] = (juce::uint8) (bytes[bitPos >> 3] | (1u << (bitPos & 7)));
    }

    // Three limits apply, in bytes, then the division drops a partial value: 66 bits give 8 bytes
    // and 2 floats.
    const int complete = (int) (juce::jmin (bitPos / 8, declared, capacity) / 4);

    for (size_t i = 0; i < dest.size(); ++i)
    {
        const juce::uint32 raw = (int) i < complete ? juce::ByteOrder::littleEndianInt (bytes.data() + 4 * i) : 0u;
        std::memcpy (&dest[i], &raw, sizeof (float));
    }

    return complete;
}

bool referenceDecodeExact (const juce::String& text, std::vector<float>& dest)
{
    const int byteCount = (int) dest.size() * 4;
    const int dot = text.indexOfChar ('.');

    // Compared as text, so 016 is refused here although referenceDecode reads it as 16.
    if (dot <= 0 || text.substring (0, dot) != juce::String (byteCount))
        return false;

    const auto code = text.substring (dot + 1);

    // Rounded up to whole characters: 12 bytes give (96 + 5) / 6 = 16, and 16 bytes give 133 / 6 =
    // 22.
    if (code.length() != (byteCount * 8 + 5) / 6
        || ! code.containsOnly (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"))
        return false;

    return referenceDecode (text, dest) == (int) dest.size();
}

// Random texts of code characters mixed with skipped ones and foreign letters, with counts
// that fit, fall short or overshoot: both decoders answer as the reference does.
TEST (QmFloatTableText, decodersAnswerAsTheCharacterByCharacterRulesForAnyText)
{
    const std::vector<std::string> pieces { "A", "z", "+", ".", "0", "9", "/", " ", "\n", "{", "~", "\xc3\xa9",
                                             "\xe2\x82\xac", "\xf0\x9f\x8e\xb9", "\xd0\x96", "Qm" };
    juce::Random r (7);
    constexpr int count = 3;

    for (int round = 0; round < 4000; ++round)
    {
        std::string raw;
        // Case 3 adds no count. In case 2 a piece stands before the 12: "0" gives 012, which only
        // the tolerant rule takes.
        const int prefix = r.nextInt (4);
        if (prefix == 0)      raw = std::to_string (count * 4);
        else if (prefix == 1) raw = std::to_string (r.nextInt (40));
        else if (prefix == 2) raw = pieces[(size_t) r.nextInt ((int) pieces.size())] + std::to_string (count * 4);

        if (r.nextInt (8) != 0)
            raw += ".";

        // 16 characters is the full length for three floats; a third of the rounds use it, so the
        // strict rule also gets texts it can accept.
        const int length = r.nextInt (3) == 0 ? 16 : r.nextInt (30);
        for (int i = 0; i < length; ++i)
            raw += r.nextInt (3) == 0 ? pieces[(size_t) r.nextInt ((int) pieces.size())]
                                      : std::string (1, ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"[r.nextInt (64)]);

        const juce::String text (juce::CharPointer_UTF8 (raw.c_str()));

        std::vector<float> expected (count, 9.0f), actual (count, 9.0f);
        const int expectedResult = referenceDecode (text, expected);
        if (expectedResult < 0)
            expected.assign (count, 9.0f);

        ASSERT_EQ (QmFloatTableText::decode (text, actual.data(), count), expectedResult) << raw;
        // Random bits can form NaN, which is not equal even to itself, so the bytes are compared.
        ASSERT_EQ (0, std::memcmp (actual.data(), expected.data(), sizeof (float) * count)) << raw;

        std::vector<float> strictExpected (count, 9.0f), strictActual (count, 9.0f);
        std::vector<float> scratch (count, 0.0f);
        const bool exact = referenceDecodeExact (text, scratch);
        if (exact)
            strictExpected = scratch;

        ASSERT_EQ (QmFloatTableText::decodeExact (text, strictActual.data(), count), exact) << raw;
        ASSERT_EQ (0, std::memcmp (strictActual.data(), strictExpected.data(), sizeof (float) * count)) << raw;
    }
}
} // namespace
