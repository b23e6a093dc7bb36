/*
 * Tallies what the plug-in sends back: sounding notes per channel and key, events per block, and
 * how much of the input to 0-sample calls reappears. receiveZeroCall keeps the bytes of its input;
 * the next receive looks for them at sample 0 of its output and then drops them, so the calls must
 * come in stream order.
 */
#include "tools/QmHostReceiver.h"

namespace
{
bool sameBytes (const juce::MidiMessageMetadata& event, const std::vector<juce::uint8>& bytes)
{
    // The size test comes first, since equal would otherwise read past the end of a shorter event.
    return (size_t) event.numBytes == bytes.size() && std::equal (bytes.begin(), bytes.end(), event.data);
}
} // namespace

void QmHostReceiver::follow (const juce::MidiMessageMetadata& event)
{
    const auto* d = event.data;

    // System messages carry no channel, and a data byte above 127 would index past the 128 keys.
    if (event.numBytes < 3 || d[0] >= 0xF0 || d[1] >= 0x80)
        return;

    const int type = d[0] & 0xF0;
    auto& count = sounding[(size_t) (d[0] & 0x0F)][(size_t) d[1]];

    // A count, not a flag: two note-ons need two note-offs. A note-off with nothing sounding
    // leaves 0.
    if (type == 0x90 && d[2] > 0)
        ++count;
    else if ((type == 0x80 || type == 0x90) && count > 0)
        --count;
}

void QmHostReceiver::receive (const juce::MidiBuffer& output, juce::int64 start, int numSamples, bool print, std::ostream& out)
{
    int inBlock = 0;

    for (const auto event : output)
    {
        if (print)
        {
            out << "midi " << (start + event.samplePosition) << " "
                << juce::String::toHexString (event.data[0]).paddedLeft ('0', 2);

            for (int b = 1; b < event.numBytes; ++b)
                out << " " << (int) event.data[b];

            out << "\n";
        }

        // Valid offsets run from 0 to numSamples - 1. An event outside them is still followed and
        // counted below.
        if (event.samplePosition < 0 || event.samplePosition >= numSamples)
            ++outsideBlock;

        follow (event);
        ++inBlock;
    }

    // The input of the 0-sample call before this block belongs at its first sample.
    for (const auto& bytes : heldInput)
    {
        for (const auto event : output)
        {
            if (event.samplePosition == 0 && sameBytes (event, bytes))
            {
                // Stopping at the first match counts a held message once, even if the output
                // repeats it.
                ++heldArrived;
                break;
            }
        }
    }

    heldInput.clear();
    events += inBlock;
    mostInBlock = juce::jmax (mostInBlock, inBlock);
}

void QmHostReceiver::receiveZeroCall (const juce::MidiBuffer& output, const juce::MidiBuffer& input)
{
    ++zeroCalls;

    for (const auto event : output)
    {
        follow (event);
        ++zeroCallEvents;
    }

    for (const auto event : input)
        heldInput.emplace_back (event.data, event.data + event.numBytes);

    heldTotal += (juce::int64) input.getNumEvents();
}

int QmHostReceiver::getNotesLeftOn() const noexcept
{
    int n = 0;

    for (const auto& channel : sounding)
        for (int count : channel)
            n += count;

    return n;
}

void QmHostReceiver::printSummary (std::ostream& out) const
{
    out << "events: " << events << "\n"
        << "most events in a block: " << mostInBlock << "\n"
        << "events outside their block: " << outsideBlock << "\n";

    if (zeroCalls > 0)
        out << "zero-sample calls: " << zeroCalls << ", events they sent: " << zeroCallEvents
            << ", their input at the next block's start: " << heldArrived << " of " << heldTotal << "\n";

    out << "notes left on: " << getNotesLeftOn();

    // The first few, to say where to look.
    int listed = 0;

    // Both loops test the limit, so the list ends at four keys even in the middle of a channel.
    for (int ch = 0; ch < 16 && listed < 4; ++ch)
        for (int note = 0; note < 128 && listed < 4; ++note)
            if (sounding[(size_t) ch][(size_t) note] > 0)
                out << (listed++ == 0 ? " (" : ", ") << "channel " << (ch + 1) << " key " << note;

    out << (listed > 0 ? ")\n" : "\n");
}
