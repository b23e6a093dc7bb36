/*
 * Checks the MIDI file made from a recorded take, both as raw bytes and after reading it back with
 * JUCE. The fixed parts, namely the header, the first events and the end of the track, are
 * compared byte by byte. The remaining events are checked through the parsed track, where kind,
 * order and rounded tick count but not the encoding. A second test writes an empty sequence to
 * show what the writer adds by itself.
 */
#include "recorder/QmPelo2_MidiFileWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A take as the recorder hands it over: tempo first, fractional ticks.
juce::MidiMessageSequence makeTake()
{
    juce::MidiMessageSequence take;
    take.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    take.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
    // The fractions make rounding visible in both directions: 240.4 must become 240, and 479.6
    // must become 480.
    take.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 240.4);
    take.addEvent (juce::MidiMessage::noteOff (1, 60), 479.6);
    take.addEvent (juce::MidiMessage::noteOff (1, 64), 3828.0);
    return take;
}

std::vector<juce::uint8> bytesOf (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const juce::uint8*> (block.getData());
    // Copies the bytes, so the result stays valid after a temporary block passed in is gone.
    return { p, p + block.getSize() };
}
} // namespace

TEST (QmPelo2_MidiFileWriter, writesOneFormatOneTrackWithTempoNameAndEnd)
{
    const auto bytes = bytesOf (QmPelo2_MidiFileWriter::writeToMemory (makeTake()));

    // Numbers in the file are big-endian: 0x03c0 is 3 * 256 + 192 = 960.
    const std::vector<juce::uint8> header {
        'M', 'T', 'h', 'd', 0, 0, 0, 6,
        0, 1,         // format 1
        0, 1,         // one track
        0x03, 0xc0,   // 960 ticks per quarter note
        'M', 'T', 'r', 'k'
    };
    // The extra four bytes are the track's length field, so the reads below stay inside the
    // vector.
    ASSERT_GT (bytes.size(), header.size() + 4);
    EXPECT_TRUE (std::equal (header.begin(), header.end(), bytes.begin()));

    // The meta events' bytes are fixed; channel messages may use running status, so the
    // parsed track below checks them.
    const std::vector<juce::uint8> trackStart {
        0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,    // tempo 500000
        0x00, 0x90, 60, 100                          // a note-on at tick 0 comes before the name
    };
    // The leading zero is the time since the previous event: the track ends on the tick of its
    // last note-off.
    const std::vector<juce::uint8> trackEnd { 0x00, 0xff, 0x2f, 0x00 };
    const size_t lengthAt = header.size();
    const juce::uint32 length = ((juce::uint32) bytes[lengthAt] << 24) | ((juce::uint32) bytes[lengthAt + 1] << 16)
                              | ((juce::uint32) bytes[lengthAt + 2] << 8) | bytes[lengthAt + 3];
    // The length counts what follows its own four bytes. Equality also shows that nothing comes
    // after this one track.
    ASSERT_EQ (length, bytes.size() - lengthAt - 4);

    const std::vector<juce::uint8> body (bytes.begin() + (long) lengthAt + 4, bytes.end());
    EXPECT_TRUE (std::equal (trackStart.begin(), trackStart.end(), body.begin()));
    EXPECT_TRUE (std::equal (trackEnd.begin(), trackEnd.end(), body.end() - 4));

    juce::MidiFile parsed;
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    // With false, JUCE adds no note-offs of its own, which would hide an open note and upset the
    // event count below.
    ASSERT_TRUE (parsed.readFrom (in, false));
    ASSERT_EQ (parsed.getNumTracks(), 1);
    EXPECT_EQ (parsed.getTimeFormat(), 960);

    const auto& t = *parsed.getTrack (0);
    const std::vector<std::pair<double, juce::String>> expected {
        { 0.0, "tempo" }, { 0.0, "on60" }, { 0.0, "name" }, { 240.0, "on64" }, { 480.0, "off60" },
        { 3828.0, "off64" }, { 3828.0, "end" }
    };
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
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
        // Exact comparison is right here, since times read from the file are whole ticks.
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

    // The name event carries its length, 7, before the letters. There is no tempo event, so the
    // one in the other test comes from the take and not from the writer.
    const std::vector<juce::uint8> trackBody {
        0x00, 0xff, 0x03, 0x07, 'M', 'i', 'd', 'i', 'R', 'e', 'c',
        0x00, 0xff, 0x2f, 0x00
    };
    // The file header takes 14 bytes, and the track's tag and length take 8, which is why the body
    // starts at offset 22.
    ASSERT_EQ (bytes.size(), 14 + 8 + trackBody.size());
    EXPECT_TRUE (std::equal (trackBody.begin(), trackBody.end(), bytes.begin() + 22));
}
