/*
 * Tests a reader that limits what it accepts: the number of bytes, the kind of file, the encoding
 * of text, and the nesting, attributes and references of XML. The fixture gives each test a
 * temporary folder and a helper that puts content into it. Byte and whole-document checks go
 * through real files, while the scan and the parse are given text in memory. Tables of cases drive
 * much of the work, and where a refusal has a reason, the tests compare that reason as well as the
 * missing result. Several limits are tried from both sides, so moving one by a single step fails a
 * test.
 */
#include "files/QmBoundedFileReader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Reader = QmBoundedFileReader;
using Problem = Reader::Problem;

// Claims a small length but keeps delivering: the limit must count what arrives.
class EndlessStream : public juce::InputStream
{
public:
    juce::int64 getTotalLength() override { return 10; }
    bool isExhausted() override { return false; }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64) override { return false; }

    // Fills the whole request each time and never reports an end, so only the caller's own count
    // can stop the reading. The position then tells how many bytes were handed out.
    int read (void* dest, int n) override
    {
        std::memset (dest, 'x', (size_t) n);
        position += n;
        return n;
    }

    juce::int64 position = 0;
};

// Takes the size separately because some cases hold zero bytes, where a length found by searching
// for the terminator would stop too early.
juce::MemoryBlock block (const char* bytes, size_t n)
{
    return juce::MemoryBlock (bytes, n);
}

class QmBoundedFileReaderTest : public ::testing::Test
{
protected:
    juce::File fileWith (const juce::String& name, const juce::MemoryBlock& content)
    {
        auto f = folder.getChildFile (name);
        f.getParentDirectory().createDirectory();
        f.create();
        // JUCE's replaceWithData deletes the file when it is given zero bytes, so for empty
        // content the file made by create() has to stand as it is.
        if (content.getSize() > 0)
            f.replaceWithData (content.getData(), content.getSize());
        return f;
    }

    qmtest::TempFolder temp { "qm-bounded-reader" };
    // Bound to the folder that temp owns, so it must stay declared after temp: members are
    // initialised in the order of their declaration.
    const juce::File& folder = temp.dir();
};
} // namespace

TEST_F (QmBoundedFileReaderTest, readsUpToTheLimitAndNothingBeyondIt)
{
    const auto f = fileWith ("a.bin", juce::MemoryBlock (1000, true));

    EXPECT_EQ (Reader::readBytes (f, 1000)->getSize(), 1000u);
    EXPECT_FALSE (Reader::readBytes (f, 999).has_value());
    // The fallback block holds one byte, so a refusal would show as size 1 and could not pass for
    // an empty file that was read.
    EXPECT_EQ (Reader::readBytes (fileWith ("empty", {}), 0).value_or (juce::MemoryBlock (1)).getSize(), 0u);

    EndlessStream endless;
    EXPECT_FALSE (Reader::readBytes (endless, 100000).has_value());
    // The reader may overshoot by one block of up to 16384 bytes before it notices the excess,
    // which allows 116384 bytes at most here.
    EXPECT_LE (endless.position, 100000 + (1 << 14));
}

TEST_F (QmBoundedFileReaderTest, onlyRegularFilesAreOpened)
{
    const auto fifo = folder.getChildFile ("pipe");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto loop = folder.getChildFile ("loop");
    // JUCE calls this on the target and passes the link to create, so the link made here points to
    // itself and can never be resolved.
    ASSERT_TRUE (loop.createSymbolicLink (loop, true));
    const auto dangling = folder.getChildFile ("dangling");
    ASSERT_TRUE (folder.getChildFile ("gone").createSymbolicLink (dangling, true));
    const auto plain = fileWith ("plain.xml", block ("<a/>", 4));
    const auto link = folder.getChildFile ("link.xml");
    ASSERT_TRUE (plain.createSymbolicLink (link, true));

    struct Case { juce::File file; Problem problem; };
    const Case cases[] = {
        { folder.getChildFile ("missing"), Problem::missing },
        { folder, Problem::notAFile },
        { fifo, Problem::notAFile },          // opening it would wait for a writer
        { juce::File ("/dev/zero"), Problem::notAFile },
        { loop, Problem::cannotOpen },
        { dangling, Problem::cannotOpen },
        { link, Problem::none },
        { plain, Problem::none },
        { fileWith ("big", juce::MemoryBlock (2000, true)), Problem::tooLarge },
    };

    for (const auto& c : cases)
    {
        // Starts as none, so a refusal has to write its reason here to match the table.
        auto why = Problem::none;
        // The limit of 1000 bytes is what refuses the 2000-byte file; the small files stay far
        // below it.
        const auto bytes = Reader::readBytes (c.file, 1000, &why);
        EXPECT_EQ (why, c.problem) << c.file.getFileName();
        EXPECT_EQ (bytes.has_value(), c.problem == Problem::none) << c.file.getFileName();
    }
}

TEST_F (QmBoundedFileReaderTest, textMustBeUtf8WithoutZeroBytes)
{
    // A null expected text means refusal, which keeps it apart from the empty string, a valid
    // result for zero bytes.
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
    // Each pass wraps the text in one more element, giving 32 levels, the deepest accepted here;
    // the line after the loop adds the 33rd, which is refused.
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
        // The byte count leaves out the terminating zero, so the file holds the text alone.
        const auto f = fileWith ("x.xml", juce::MemoryBlock (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8()));
        EXPECT_EQ (Reader::readXml (f) != nullptr, c.accepted) << c.text;
    }

    // Builds a well-formed document of exactly the given size: three bytes of opening tag, spaces,
    // and four bytes of closing tag. The size must be at least 7 or the tags would overlap.
    const auto padded = [] (juce::int64 size)
    {
        juce::MemoryBlock b ((size_t) size);
        b.fillWith (' ');
        b.copyFrom ("<a>", 0, 3);
        b.copyFrom ("</a>", (int) size - 4, 4);
        return b;
    };

    // The limit itself is still accepted. The next document differs only by one more space, so its
    // size alone decides the refusal.
    EXPECT_NE (Reader::readXml (fileWith ("max.xml", padded (Reader::defaultMaxBytes))), nullptr);
    EXPECT_EQ (Reader::readXml (fileWith ("big.xml", padded (Reader::defaultMaxBytes + 1))), nullptr);
}

TEST_F (QmBoundedFileReaderTest, scanMeasuresNestingOutsideQuotesAndComments)
{
    struct Case { const char* text; int depth; Problem problem; };
    // Depth counts open elements, self-closing ones included: a, c and d make 3 in the second
    // case. For binary values, the number before the dot is weighed against the data: eight
    // characters carry 48 bits, so a declared 6 bytes fits, while "&#52;0" decodes to 40 and four
    // characters carry only 3 bytes.
    const Case cases[] = {
        { "<a/>", 1, Problem::none },
        { "<?xml version=\"1.0\"?><a><b/><c><d/></c></a>", 3, Problem::none },
        { "<a x=\"/>\"><b y='>'/></a>", 2, Problem::none },
        { "<a><!-- <b><c><d> --><![CDATA[<e><f>]]></a>", 1, Problem::none },
        { "no element", 0, Problem::none },
        { "<!DOCTYPE a><a/>", 0, Problem::documentType },
        { "<a><b/>", 1, Problem::incomplete },
        { "<a x=\"1", 1, Problem::incomplete },
        { "<a></a></a>", 1, Problem::incomplete },
        { "<a><!-- open", 1, Problem::incomplete },
        // The framework allocates a binary value's declared size before decoding it.
        { "<a base64:v=\"-1.AAAA\"/>", 0, Problem::badAttribute },
        { "<a base64:v=\"2000000000.AAAA\"/>", 0, Problem::badAttribute },
        { "<a base64:v=\"&#52;0.AAAA\"/>", 0, Problem::badAttribute },
        { "<a base64:v=\"6.AAAAAAAA\"/>", 1, Problem::none },
        { "<a base64:v=\"no dot is kept as text\"/>", 1, Problem::none },
    };

    for (const auto& c : cases)
    {
        const auto shape = Reader::measure (c.text);
        EXPECT_EQ (shape.problem, c.problem) << c.text;

        // Depth is compared for accepted text only, so the depths in the refused rows play no part
        // in the result.
        if (c.problem == Problem::none)
            EXPECT_EQ (shape.depth, c.depth) << c.text;
    }
}

// Value trees keep both copies of a name, show the first and save both: refused, unless the
// caller reads repeats by a rule of its own.
TEST_F (QmBoundedFileReaderTest, anAttributeNamedTwiceInOneElementIsRefusedUnlessKept)
{
    struct Case { const char* text; bool repeats; };
    // Names are compared whole and within one element: a child may use its parent's name again,
    // "onx" and "o" differ from "on", and text that looks like an attribute inside a quoted value
    // does not count.
    const Case cases[] = {
        { "<a on=\"0\" x=\"1\" on=\"2\"/>", true },
        { "<a><b on = '0' on='0'/></a>", true },
        { "<a\non=\"0\"\ton=\"1\">text</a>", true },
        { "<a on=\"0\"><b on=\"1\"/></a>", false },
        { "<a on=\"0\" onx=\"1\" o=\"2\"/>", false },
        { "<a v=\"on=&quot;1&quot; on=\" w='on=\"2\"'/>", false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Reader::measure (c.text).repeatsAName, c.repeats) << c.text;
        // The scan only reports the repeat; checkXml turns it into a refusal, and the caller's
        // choice in the next check lifts that.
        EXPECT_EQ (Reader::checkXml (c.text), c.repeats ? Problem::repeatedAttribute : Problem::none) << c.text;
        EXPECT_EQ (Reader::checkXml (c.text, Reader::Repeats::kept), Problem::none) << c.text;
    }
}

// The parser appends each decoded reference of an attribute value to a string that grows a
// few bytes at a time: what it must do grows with references times the value's length.
TEST_F (QmBoundedFileReaderTest, characterReferencesAreBoundedByTheParsersWork)
{
    // Built as bytes: appending to a juce::String piece by piece is the very cost at stake.
    const auto repeat = [] (const juce::String& piece, int times)
    {
        std::string s;
        for (int i = 0; i < times; ++i)
            s += piece.toStdString();
        return juce::String (s);
    };

    // A path of 300 characters outside ASCII, as the framework's writer escapes them.
    const auto path = repeat ("&#1092;", 300);
    const auto amps = [&] (int n) { return "<a v=\"" + repeat ("&amp;", n) + "\"/>"; };

    // Work is references times decoded characters. The attribute decodes to four characters with
    // two references, giving 8, and the element's text to two characters with one, giving 2, so
    // the total is 10.
    EXPECT_EQ (Reader::measure ("<a v=\"x&amp;y&lt;\">&#1092;z</a>").referenceWork, 2 * 4 + 1 * 2);
    // Each value is multiplied out before adding: 1 * 1 + 2 * 2 is 5, where joining the two values
    // would give 3 * 3, or 9.
    EXPECT_EQ (Reader::measure ("<a v='&amp;' w=\"&amp;&amp;\"/>").referenceWork, 1 + 4) << "per value";
    EXPECT_EQ (Reader::measure ("<a><!-- &amp;&amp; --><![CDATA[&amp;]]></a>").referenceWork, 0);

    struct Case { const char* what; juce::String text; Problem problem; };
    // The work of a value made only of references is the square of their number: 8192 gives
    // 67108864 and passes, 8193 gives 67125249 and is refused. The 200 values of 600 cost 360000
    // each, small alone but 72000000 together, while the 20000 short values come to only 180000.
    const Case cases[] = {
        { "a name with an ampersand", "<p presetName=\"Rock &amp; Roll\"/>", Problem::none },
        { "paths outside ASCII", "<p a=\"" + path + "\" b=\"" + path + "\" c=\"" + path + "\"/>", Problem::none },
        { "many references in short values", "<p>" + repeat ("<v x=\"&lt;&gt;&amp;\"/>", 20000) + "</p>", Problem::none },
        { "one long value of references", amps (400000), Problem::tooManyReferences },
        { "just above the limit", amps (8193), Problem::tooManyReferences },
        { "at the limit", amps (8192), Problem::none },
        { "many values that add up", "<p>" + repeat ("<v x=\"" + repeat ("&amp;", 600) + "\"/>", 200) + "</p>",
          Problem::tooManyReferences },
    };

    for (const auto& c : cases)
    {
        // Starts as a problem that no case expects, so parseXml must write the outcome on success
        // too, not only on refusal.
        auto why = Problem::notXml;
        const auto xml = Reader::parseXml (c.text, &why);
        EXPECT_EQ (why, c.problem) << c.what;
        EXPECT_EQ (xml != nullptr, c.problem == Problem::none) << c.what;
    }
}
