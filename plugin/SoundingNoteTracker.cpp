/*
 * Keeps a count per channel and pitch that note-ons raise and note-offs lower, then turns what is
 * left into note-offs; numSounding stays the sum of all counts, so endAll() can skip the scan when
 * nothing sounds.
 */
#include "plugin/SoundingNoteTracker.h"

#include "plugin/MidiBufferAppender.h"

void SoundingNoteTracker::clear() noexcept
{
    for (auto& channel : counts)
        channel.fill (0);

    numSounding = 0;
}

void SoundingNoteTracker::track (const juce::MidiBuffer& output) noexcept
{
    for (const auto metadata : output)
    {
        const auto* data = metadata.data;

        // Status bytes from 0xF0 carry no channel, and a note number of 0x80 or more would index
        // past the 128 counts.
        if (data == nullptr || metadata.numBytes < 3 || data[0] >= 0xF0 || data[1] >= 0x80)
            continue;

        const int type = data[0] & 0xF0;
        auto& count = counts[(size_t) (data[0] & 0x0F)][(size_t) data[1]];

        if (type == 0x90 && data[2] > 0)
        {
            if (count < maxStack)
            {
                ++count;
                ++numSounding;
            }
        }
        else if ((type == 0x80 || type == 0x90) && count > 0)
        {
            // A note-on with velocity 0 also lands here: 93 3C 00 lowers note 60 on channel index
            // 3.
            --count;
            --numSounding;
        }
    }
}

void SoundingNoteTracker::endAll (juce::MidiBuffer& midi, int samplePos) noexcept
{
    if (numSounding == 0)
        return;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int note = 0; note < numNotes; ++note)
        {
            auto& count = counts[(size_t) ch][(size_t) note];

            for (; count > 0; --count)
            {
                const std::uint8_t bytes[3] = { (std::uint8_t) (0x80 | ch), (std::uint8_t) note, 0 };
                MidiBufferAppender::append (midi, bytes, 3, samplePos);
            }
        }
    }

    numSounding = 0;
}
