/*
 * Appends MIDI events to a buffer by writing position, size and bytes directly behind its last
 * event. A test at load time compares this layout with the framework's own; if they differ, each
 * append goes through addEvent instead. appendEvents copies a range of one buffer to another
 * through append.
 */
#include "plugin/MidiBufferAppender.h"

namespace
{
constexpr int headerSize = (int) (sizeof (juce::int32) + sizeof (juce::uint16));

void writeEvent (juce::uint8* at, const juce::uint8* data, int size, int samplePos) noexcept
{
    juce::writeUnaligned<juce::int32> (at, samplePos);
    juce::writeUnaligned<juce::uint16> (at + sizeof (juce::int32), (juce::uint16) size);
    std::memcpy (at + headerSize, data, (size_t) size);
}

// Whether events written here read back as addEvent's own: two events written both ways.
bool layoutMatchesAddEvent()
{
    // The position 300 needs more than one byte, so byte order is compared too. Both events take 2
    // * 6 + 5 = 17 bytes.
    const juce::uint8 first[] = { 0x90, 60, 100 }, second[] = { 0xC3, 7 };
    juce::MidiBuffer expected;
    expected.addEvent (first, 3, 7);
    expected.addEvent (second, 2, 300);

    juce::Array<juce::uint8> written;
    written.resize (2 * headerSize + 5);
    writeEvent (written.begin(), first, 3, 7);
    writeEvent (written.begin() + headerSize + 3, second, 2, 300);
    return written == expected.data;
}

// Checked while the plug-in loads, never on the audio thread.
const bool appendsInPlace = layoutMatchesAddEvent();
} // namespace

void MidiBufferAppender::append (juce::MidiBuffer& buffer, const juce::uint8* data, int size, int samplePos) noexcept
{
    // An event placed before the last one would break the sorted order that readers of the buffer
    // rely on.
    jassert (buffer.isEmpty() || samplePos >= buffer.getLastEventTime());

    // Only complete messages of a known length go in whole; addEvent measures the rest.
    if (! appendsInPlace || size <= 0 || size > 3 || data[0] < 0x80 || data[0] >= 0xF0
        || juce::MidiMessage::getMessageLengthFromFirstByte (data[0]) != size)
    {
        buffer.addEvent (data, size, samplePos);
        return;
    }

    const int at = buffer.data.size();
    buffer.data.resize (at + headerSize + size);
    // begin() is read after the resize, which may have moved the storage.
    writeEvent (buffer.data.begin() + at, data, size, samplePos);
}

void MidiBufferAppender::appendEvents (juce::MidiBuffer& to, const juce::MidiBuffer& from, int start, int numSamples,
                                       int delta) noexcept
{
    // from must not be the buffer being filled, since growing it would invalidate the iterator.
    // With start 64, numSamples 32 and delta -64, events at 64 to 95 land at 0 to 31.
    for (auto it = numSamples < 0 ? from.cbegin() : from.findNextSamplePosition (start); it != from.cend(); ++it)
    {
        const auto event = *it;

        if (numSamples >= 0 && event.samplePosition >= start + numSamples)
            break;

        append (to, event.data, event.numBytes, event.samplePosition + delta);
    }
}
