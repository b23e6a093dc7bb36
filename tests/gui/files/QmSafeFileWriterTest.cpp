/*
 * Drives QmSafeFileWriter in a temporary folder and judges it by what is left on disk: the
 * target's bytes and the folder's listing. Failures are injected through the writer's optional
 * stream opener, which receives the temporary file and returns the stream to write to. gtest
 * builds a new fixture for every test, so listings can be compared whole.
 */
#include "gui/files/QmSafeFileWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// A file stream that refuses every write once `limit` bytes went through (a full disk, a
// pulled stick): tests may run as root, where permissions stop nothing.
class FailingStream : public juce::OutputStream
{
public:
    FailingStream (const juce::File& file, juce::int64 limitToUse) : inner (file), limit (limitToUse) {}

    bool write (const void* data, size_t n) override
    {
        // Clamped at 0 because a position past the limit would otherwise become a huge size_t.
        // With limit 65536 and position 60000, a write of 8192 bytes finds room for 5536.
        const auto room = (size_t) juce::jmax ((juce::int64) 0, limit - inner.getPosition());

        if (room < n)
        {
            // The part that still fits is written before failing, so the temporary file is left
            // half filled, as on a full disk.
            inner.write (data, room);
            return false;
        }

        return inner.write (data, n);
    }

    void flush() override { inner.flush(); }
    bool setPosition (juce::int64 p) override { return inner.setPosition (p); }
    juce::int64 getPosition() override { return inner.getPosition(); }

private:
    juce::FileOutputStream inner;
    juce::int64 limit;
};

QmSafeFileWriter::StreamOpener failingAfter (juce::int64 bytes)
{
    // Captured by value, as the opener runs after this function has returned.
    return [bytes] (const juce::File& temporary) { return std::make_unique<FailingStream> (temporary, bytes); };
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

juce::MemoryBlock pattern (size_t size, int seed)
{
    // 131 is odd, so the bytes run through all 256 values before repeating; the seed shifts them:
    // seed 1 starts 7, 138, 13 and seed 2 starts 14.
    juce::MemoryBlock block (size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) ((i * 131 + (size_t) seed * 7) & 0xff);
    return block;
}

class QmSafeFileWriterTest : public ::testing::Test
{
protected:
    juce::StringArray entries() const { return temp.entries(); }

    qmtest::TempFolder temp { "qm-safe-writer" };
    // Initialised from temp, so temp must stay declared first.
    const juce::File& folder = temp.dir();
};
} // namespace

TEST_F (QmSafeFileWriterTest, writesNewFilesAndReplacesOldOnesLeavingNothingElse)
{
    const auto target = folder.getChildFile ("a/b/preset.zip");
    const auto first = pattern (200000, 1);

    ASSERT_TRUE (QmSafeFileWriter::write (target, first).wasOk());
    EXPECT_EQ (bytesOf (target), first);

    // Ten bytes after 200000: a leftover tail of the old content would fail the comparison.
    const auto shorter = pattern (10, 2);
    ASSERT_TRUE (QmSafeFileWriter::write (target, shorter).wasOk());
    EXPECT_EQ (bytesOf (target), shorter);

    // Characters of two, one and two bytes make 5, so no byte order mark or line end may be added.
    ASSERT_TRUE (QmSafeFileWriter::writeText (target, juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")).wasOk());
    EXPECT_EQ (target.getSize(), 5);

    ASSERT_TRUE (QmSafeFileWriter::write (target, nullptr, 0).wasOk());
    EXPECT_EQ (target.getSize(), 0);

    EXPECT_EQ (entries(), juce::StringArray ({ "a", "a/b", "a/b/preset.zip" }));
}

TEST_F (QmSafeFileWriterTest, aFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const auto target = folder.getChildFile ("preset.zip");
    const auto old = pattern (5000, 3);
    ASSERT_TRUE (QmSafeFileWriter::write (target, old).wasOk());

    const auto replacement = pattern (300000, 4);

    // Breaks off before the first byte, after it, part way, and one byte short of the 300000.
    for (const juce::int64 failAt : { (juce::int64) 0, (juce::int64) 1, (juce::int64) 65536, (juce::int64) 299999 })
    {
        const auto result = QmSafeFileWriter::write (target, replacement, failingAfter (failAt));

        EXPECT_TRUE (result.failed()) << failAt;
        EXPECT_EQ (bytesOf (target), old) << failAt;
        EXPECT_EQ (entries(), juce::StringArray ({ "preset.zip" })) << failAt;
    }

    // A stream that cannot be opened, or one that writes somewhere else.
    EXPECT_TRUE (QmSafeFileWriter::write (target, replacement, [] (const juce::File&) { return nullptr; }).failed());
    // The memory stream accepts everything, yet nothing reaches the temporary file, so successful
    // writes alone must not count as success.
    EXPECT_TRUE (QmSafeFileWriter::write (target, replacement,
                                          [] (const juce::File&) { return std::make_unique<juce::MemoryOutputStream>(); })
                     .failed());
    EXPECT_EQ (bytesOf (target), old);
    EXPECT_EQ (entries(), juce::StringArray ({ "preset.zip" }));

    // A stream that takes everything succeeds.
    EXPECT_TRUE (QmSafeFileWriter::write (target, replacement, failingAfter (300000)).wasOk());
    EXPECT_EQ (bytesOf (target), replacement);
}

TEST_F (QmSafeFileWriterTest, refusesFoldersAndMissingNames)
{
    const auto sub = folder.getChildFile ("sub");
    sub.getChildFile ("keep").create();

    EXPECT_TRUE (QmSafeFileWriter::write (sub, pattern (10, 5)).failed());
    EXPECT_TRUE (sub.getChildFile ("keep").existsAsFile());
    EXPECT_TRUE (QmSafeFileWriter::write (juce::File(), pattern (10, 5)).failed());

    // A file standing where a parent folder should be.
    EXPECT_TRUE (QmSafeFileWriter::write (sub.getChildFile ("keep/inner.zip"), pattern (10, 5)).failed());
    // The file was created empty, so a size above 0 would mean the refused write went into it.
    EXPECT_EQ (sub.getChildFile ("keep").getSize(), 0);
}

TEST_F (QmSafeFileWriterTest, aLinkedTargetHasItsFileReplacedAndStaysALink)
{
    const auto real = folder.getChildFile ("real/preset.zip");
    ASSERT_TRUE (QmSafeFileWriter::write (real, pattern (10, 6)).wasOk());

    const auto link = folder.getChildFile ("link.zip");
    ASSERT_TRUE (real.createSymbolicLink (link, true));

    const auto replacement = pattern (20, 7);
    ASSERT_TRUE (QmSafeFileWriter::write (link, replacement).wasOk());

    // Moving a new file over the link itself would turn it into a plain file.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (bytesOf (real), replacement);
}
