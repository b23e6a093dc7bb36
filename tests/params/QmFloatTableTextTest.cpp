#include "params/QmFloatTableText.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

juce::String frameworkText (const std::vector<float>& values)
{
    juce::MemoryBlock bytes (values.data(), values.size() * sizeof (float));
    return bytes.toBase64Encoding();
}

TEST (QmFloatTableText, encodesAsTheFrameworkWithNonFiniteValuesAsZero)
{
    const float values[] = { 1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -2.5f };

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
    ASSERT_EQ (code.length(), 22);

    struct Case
    {
        juce::String text;
        int tolerant;     // decode's result
        bool strict;      // decodeExact's result
    };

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
