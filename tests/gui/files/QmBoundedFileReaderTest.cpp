/*
 * Checks a reader that turns files and streams into bytes, text or XML and returns an empty result
 * for input it refuses. The tests go from raw bytes to text to XML, and each pairs input just
 * inside a rule with input just outside it. The fixture writes the sample files to a temporary
 * folder; the stream that never ends needs no file.
 */
#include "gui/files/QmBoundedFileReader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using Reader = QmBoundedFileReader;

// Claims a small length but keeps delivering: the limit must count what arrives.
class EndlessStream : public juce::InputStream
{
public:
    juce::int64 getTotalLength() override { return 10; }
    bool isExhausted() override { return false; }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64) override { return false; }

    // Fills each request completely, so position is the number of bytes the reader has taken,
    // which the test checks afterwards.
    int read (void* dest, int n) override
    {
        std::memset (dest, 'x', (size_t) n);
        position += n;
        return n;
    }

    juce::int64 position = 0;
};

juce::MemoryBlock block (const char* bytes, size_t n)
{
    return juce::MemoryBlock (bytes, n);
}

class QmBoundedFileReaderTest : public ::testing::Test
{
protected:
    // JUCE's replaceWithData deletes the file when given no bytes, so that call is skipped for
    // empty content.
    juce::File fileWith (const juce::String& name, const juce::MemoryBlock& content)
    {
        auto f = folder.getChildFile (name);
        f.getParentDirectory().createDirectory();
        f.create();
        if (content.getSize() > 0)
            f.replaceWithData (content.getData(), content.getSize());
        return f;
    }

    qmtest::TempFolder temp { "qm-bounded-reader" };
    // Bound to a member of temp, so temp must stay declared above it.
    const juce::File& folder = temp.dir();
};
} // namespace

TEST_F (QmBoundedFileReaderTest, readsUpToTheLimitAndNothingBeyondIt)
{
    // The block is filled with zeros, which are acceptable as bytes though not as text.
    const auto f = fileWith ("a.bin", juce::MemoryBlock (1000, true));

    EXPECT_EQ (Reader::readBytes (f, 1000)->getSize(), 1000u);
    EXPECT_FALSE (Reader::readBytes (f, 999).has_value());
    // The one-byte fallback tells a refusal, which would give size 1, from an empty file read
    // successfully, which gives 0.
    EXPECT_EQ (Reader::readBytes (fileWith ("empty", {}), 0).value_or (juce::MemoryBlock (1)).getSize(), 0u);
    EXPECT_FALSE (Reader::readBytes (folder.getChildFile ("missing")).has_value());
    EXPECT_FALSE (Reader::readBytes (folder).has_value());

    EndlessStream endless;
    EXPECT_FALSE (Reader::readBytes (endless, 100000).has_value());
    // The reader may overshoot by one block of 16384 bytes at most, so up to 116384 bytes here.
    EXPECT_LE (endless.position, 100000 + (1 << 14));
}

TEST_F (QmBoundedFileReaderTest, textMustBeUtf8WithoutZeroBytes)
{
    // The size is given separately because some samples contain zero bytes, which would end a C
    // string early. A null expected text means refusal.
    struct Case { const char* bytes; size_t size; const char* expected; };
    const Case cases[] = {
        { "plain", 5, "plain" },
        { "\xef\xbb\xbf<a/>", 7, "<a/>" },          // byte-order mark dropped
        { "caf\xc3\xa9", 5, "caf\xc3\xa9" },
        { "", 0, "" },
        { "caf\xe9", 4, nullptr },                   // Latin-1, not UTF-8
        { "\xc3", 1, nullptr },                      // cut inside a character
        { "a\0b", 3, nullptr },
        { "\xff\xfe<\0a\0/\0>\0", 10, nullptr },     // UTF-16
    };

    for (const auto& c : cases)
    {
        const auto text = Reader::toText (block (c.bytes, c.size));

        if (c.expected == nullptr)
            EXPECT_FALSE (text.has_value()) << c.size;
        else
            EXPECT_EQ (text.value_or ("<none>"), juce::String (juce::CharPointer_UTF8 (c.expected)));
    }
}

TEST_F (QmBoundedFileReaderTest, xmlWithinTheStateReadersLimitsOnly)
{
    juce::String deep, tooDeep;
    // Each turn wraps one more element round the text, giving 32 levels; tooDeep adds the 33rd.
    for (int i = 0; i < 32; ++i)
        deep = "<e>" + deep + "</e>";
    tooDeep = "<e>" + deep + "</e>";

    struct Case { juce::String text; bool accepted; };
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root a=\"1\"><child/></root>", true },
        { deep, true },
        { tooDeep, false },
        { "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>", false },
        { "<root a=\"1\"><child/>", false },           // cut short
        { "<root a=\"1", false },
        { "not xml at all", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        const auto f = fileWith ("x.xml", juce::MemoryBlock (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8()));
        EXPECT_EQ (Reader::readXml (f) != nullptr, c.accepted) << c.text;
    }

    // Builds a valid document of exactly the given size, so that only its length can decide the
    // result. For size 10 it is "<a>", three spaces and "</a>".
    const auto padded = [] (juce::int64 size)
    {
        juce::MemoryBlock b ((size_t) size);
        b.fillWith (' ');
        b.copyFrom ("<a>", 0, 3);
        b.copyFrom ("</a>", (int) size - 4, 4);
        return b;
    };

    // The limit itself is still accepted; one byte more is refused.
    EXPECT_NE (Reader::readXml (fileWith ("max.xml", padded (Reader::defaultMaxBytes))), nullptr);
    EXPECT_EQ (Reader::readXml (fileWith ("big.xml", padded (Reader::defaultMaxBytes + 1))), nullptr);
}
