#include "recorder/QmPelo2_MidiFileWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace
{
// A take as the recorder hands it over: tempo first, fractional ticks.
juce::MidiMessageSequence makeTake()
{
    juce::MidiMessageSequence take;
    take.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    take.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
    take.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 240.4);
    take.addEvent (juce::MidiMessage::noteOff (1, 60), 479.6);
    take.addEvent (juce::MidiMessage::noteOff (1, 64), 3828.0);
    return take;
}

// Points the temporary-files folder at a fresh folder while it lives.
class ScopedTempFolder
{
public:
    ScopedTempFolder() : previous (juce::SystemStats::getEnvironmentVariable ("TMPDIR", {}))
    {
        setenv ("TMPDIR", folder.dir().getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempFolder()
    {
        if (previous.isEmpty())
            unsetenv ("TMPDIR");
        else
            setenv ("TMPDIR", previous.toRawUTF8(), 1);
    }

    const juce::File& dir() const { return folder.dir(); }

private:
    qmtest::TempFolder folder { "qm-tmpdir" };
    juce::String previous;
};

unsigned modeOf (const juce::File& f)
{
    struct stat info {};
    return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (unsigned) (info.st_mode & 0777) : 0u;
}

std::vector<juce::uint8> bytesOf (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const juce::uint8*> (block.getData());
    return { p, p + block.getSize() };
}
} // namespace

TEST (QmPelo2_MidiFileWriter, writesOneFormatOneTrackWithTempoNameAndEnd)
{
    const auto bytes = bytesOf (QmPelo2_MidiFileWriter::writeToMemory (makeTake()));

    const std::vector<juce::uint8> header {
        'M', 'T', 'h', 'd', 0, 0, 0, 6,
        0, 1,         // format 1
        0, 1,         // one track
        0x03, 0xc0,   // 960 ticks per quarter note
        'M', 'T', 'r', 'k'
    };
    ASSERT_GT (bytes.size(), header.size() + 4);
    EXPECT_TRUE (std::equal (header.begin(), header.end(), bytes.begin()));

    // The meta events' bytes are fixed; channel messages may use running status, so the
    // parsed track below checks them.
    const std::vector<juce::uint8> trackStart {
        0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,    // tempo 500000
        0x00, 0x90, 60, 100                          // a note-on at tick 0 comes before the name
    };
    const std::vector<juce::uint8> trackEnd { 0x00, 0xff, 0x2f, 0x00 };
    const size_t lengthAt = header.size();
    const juce::uint32 length = ((juce::uint32) bytes[lengthAt] << 24) | ((juce::uint32) bytes[lengthAt + 1] << 16)
                              | ((juce::uint32) bytes[lengthAt + 2] << 8) | bytes[lengthAt + 3];
    ASSERT_EQ (length, bytes.size() - lengthAt - 4);

    const std::vector<juce::uint8> body (bytes.begin() + (long) lengthAt + 4, bytes.end());
    EXPECT_TRUE (std::equal (trackStart.begin(), trackStart.end(), body.begin()));
    EXPECT_TRUE (std::equal (trackEnd.begin(), trackEnd.end(), body.end() - 4));

    juce::MidiFile parsed;
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    ASSERT_TRUE (parsed.readFrom (in, false));
    ASSERT_EQ (parsed.getNumTracks(), 1);
    EXPECT_EQ (parsed.getTimeFormat(), 960);

    const auto& t = *parsed.getTrack (0);
    const std::vector<std::pair<double, juce::String>> expected {
        { 0.0, "tempo" }, { 0.0, "on60" }, { 0.0, "name" }, { 240.0, "on64" }, { 480.0, "off60" },
        { 3828.0, "off64" }, { 3828.0, "end" }
    };
    ASSERT_EQ (t.getNumEvents(), (int) expected.size());

    for (int i = 0; i < t.getNumEvents(); ++i)
    {
        const auto& m = t.getEventPointer (i)->message;
        juce::String kind = m.isTempoMetaEvent() ? "tempo"
                          : m.isTrackNameEvent() ? "name"
                          : m.isEndOfTrackMetaEvent() ? "end"
                          : m.isNoteOn() ? "on" + juce::String (m.getNoteNumber())
                          : m.isNoteOff() ? "off" + juce::String (m.getNoteNumber())
                          : "other";
        EXPECT_EQ (kind, expected[(size_t) i].second) << i;
        EXPECT_EQ (m.getTimeStamp(), expected[(size_t) i].first) << i;

        if (m.isTrackNameEvent())
            EXPECT_EQ (m.getTextFromTextMetaEvent(), "MidiRec");
        if (m.isTempoMetaEvent())
            EXPECT_EQ (juce::roundToInt (m.getTempoSecondsPerQuarterNote() * 1e6), 500000);
    }

    EXPECT_EQ (bytesOf (QmPelo2_MidiFileWriter::writeToMemory (makeTake())), bytes) << "two writes agree";
}

TEST (QmPelo2_MidiFileWriter, anEmptyTakeHoldsOnlyTheTrackName)
{
    const auto bytes = bytesOf (QmPelo2_MidiFileWriter::writeToMemory ({}));

    const std::vector<juce::uint8> trackBody {
        0x00, 0xff, 0x03, 0x07, 'M', 'i', 'd', 'i', 'R', 'e', 'c',
        0x00, 0xff, 0x2f, 0x00
    };
    ASSERT_EQ (bytes.size(), 14 + 8 + trackBody.size());
    EXPECT_TRUE (std::equal (trackBody.begin(), trackBody.end(), bytes.begin() + 22));
}

TEST (QmPelo2_MidiFileWriter, eachDragReplacesTheOneFileOfItsFolder)
{
    const ScopedTempFolder temp;
    const auto folder = QmPelo2_MidiFileWriter::dragFolderFor (juce::Uuid().toString());
    EXPECT_TRUE (folder.isAChildOf (QmPelo2_MidiFileWriter::takesFolder()));
    EXPECT_EQ (QmPelo2_MidiFileWriter::takesFolder().getParentDirectory(), temp.dir());

    const auto first = QmPelo2_MidiFileWriter::writeDragFile (makeTake(), folder);
    ASSERT_TRUE (first.wasOk()) << first.describe();
    ASSERT_EQ (first.target, folder.getChildFile ("file.mid")) << "the folder is made on the first drag";
    EXPECT_EQ (modeOf (QmPelo2_MidiFileWriter::takesFolder()), 0700u) << "no other user may look in";

    const auto second = QmPelo2_MidiFileWriter::writeDragFile ({}, folder);
    EXPECT_EQ (second.target, first.target);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (second.target.loadFileAsData (bytes));
    EXPECT_EQ (bytes, QmPelo2_MidiFileWriter::writeToMemory ({}));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1) << "no temporary file left";

    // A folder that cannot be made writes nothing and says why.
    const auto blocker = folder.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    EXPECT_EQ (QmPelo2_MidiFileWriter::writeDragFile (makeTake(), blocker.getChildFile ("sub")).failure,
               QmSafeFileWriter::Failure::fileInPlaceOfFolder);
}

// The takes folder lies where every user may write: one that is a link or not a folder is
// never written through.
TEST (QmPelo2_MidiFileWriter, aTakesFolderThatIsALinkOrAFileIsRefused)
{
    const ScopedTempFolder temp;
    const auto root = QmPelo2_MidiFileWriter::takesFolder();
    const auto elsewhere = temp.dir().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (elsewhere.createSymbolicLink (root, true));

    const auto linked = QmPelo2_MidiFileWriter::writeDragFile (makeTake(), QmPelo2_MidiFileWriter::dragFolderFor ("a"));
    EXPECT_EQ (linked.failure, QmSafeFileWriter::Failure::linkAtTarget);
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    ASSERT_TRUE (root.deleteFile());
    ASSERT_TRUE (root.replaceWithText ("not a folder"));
    EXPECT_EQ (QmPelo2_MidiFileWriter::writeDragFile (makeTake(), QmPelo2_MidiFileWriter::dragFolderFor ("a")).failure,
               QmSafeFileWriter::Failure::fileInPlaceOfFolder);
    EXPECT_EQ (root.loadFileAsString(), "not a folder");
}

TEST (QmPelo2_MidiFileWriter, onlyDragFoldersOlderThanADayAreRemoved)
{
    const ScopedTempFolder temp;
    const auto now = juce::Time::getCurrentTime();
    const auto stale = QmPelo2_MidiFileWriter::dragFolderFor ("stale");
    const auto fresh = QmPelo2_MidiFileWriter::dragFolderFor ("fresh");
    const auto other = temp.dir().getChildFile ("QM-Pelorin2-take-other");

    for (const auto& f : { stale, fresh, other })
    {
        ASSERT_TRUE (QmPelo2_MidiFileWriter::writeDragFile (makeTake(), f).wasOk());
        ASSERT_TRUE (f.setLastModificationTime (now - juce::RelativeTime::hours (f == fresh ? 23 : 25)));
    }

    EXPECT_EQ (QmPelo2_MidiFileWriter::removeStaleDragFolders(), 1);
    EXPECT_FALSE (stale.exists());
    EXPECT_TRUE (fresh.isDirectory());
    EXPECT_TRUE (other.isDirectory()) << "only the plug-in's own takes folder is looked at";
}
