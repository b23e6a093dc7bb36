#include "tools/QmHostMidiInput.h"

#include <algorithm>

QmHostMidiInput::QmHostMidiInput (int notes, bool outsideEvents)
    : notesPerBlock (notes), outside (outsideEvents)
{
    for (auto& channel : busyUntil)
        channel.fill (-1);
}

void QmHostMidiInput::addBlockEvents (juce::MidiBuffer& midi, juce::int64 start, int numSamples, bool startNotes)
{
    const auto end = start + numSamples;
    // Once the host stops starting notes, every note still sounding ends in this block.
    const auto due = [&] (const PendingOff& off) { return off.time < end || ! startNotes; };
    int events = (int) std::count_if (pendingOffs.begin(), pendingOffs.end(), due);

    if (startNotes && outside)
    {
        midi.addEvent (juce::MidiMessage::noteOn (ownChannel, outsideKey, (juce::uint8) 90), -3);
        midi.addEvent (juce::MidiMessage::noteOff (ownChannel, outsideKey), numSamples + 5);
        outsideKey = (outsideKey + 1) % 64;
        events += 2;
    }

    for (int i = 0; startNotes && i < notesPerBlock; ++i)
    {
        const int offset = random.nextInt (numSamples);
        const auto time = start + offset;
        const auto offTime = time + 1 + random.nextInt (numSamples);

        // The framework's host side passes the plug-in at most maxInputEvents a block and drops
        // the rest; the input stays within that, so every note it starts reaches the plug-in.
        if (events + (offTime < end ? 2 : 1) > maxInputEvents)
            break;

        // A key whose last note has ended before this one starts; a crowded block skips a note.
        for (int attempt = 0; attempt < 32; ++attempt)
        {
            const int channel = firstDenseChannel + random.nextInt (lastDenseChannel - firstDenseChannel + 1);
            const int note = random.nextInt (128);
            auto& busy = busyUntil[(size_t) channel][(size_t) note];

            if (busy >= time)
                continue;

            busy = offTime;
            midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + random.nextInt (127))), offset);
            pendingOffs.push_back ({ offTime, channel, note });
            events += offTime < end ? 2 : 1;
            break;
        }
    }

    for (const auto& off : pendingOffs)
        if (due (off))
            midi.addEvent (juce::MidiMessage::noteOff (off.channel, off.note),
                           (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1, off.time - start));

    pendingOffs.erase (std::remove_if (pendingOffs.begin(), pendingOffs.end(), due), pendingOffs.end());
}

void QmHostMidiInput::addZeroCallEvents (juce::MidiBuffer& midi, bool startNotes)
{
    if (zeroKey >= 0)
    {
        midi.addEvent (juce::MidiMessage::noteOff (ownChannel, zeroKey), 0);
        zeroKey = -1;
    }
    else if (startNotes)
    {
        zeroKey = nextZeroKey;
        nextZeroKey = nextZeroKey == 127 ? 64 : nextZeroKey + 1;
        midi.addEvent (juce::MidiMessage::noteOn (ownChannel, zeroKey, (juce::uint8) 80), 0);
    }
}
