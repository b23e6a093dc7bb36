#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Adds events to a juce::MidiBuffer in the order of their sample positions at a constant cost
// each. The buffer's own addEvent searches it from the start for every event's place, so a
// block of thousands of events costs millions of steps on the audio thread; events that come
// in order only ever belong at the end. The buffer's documented raw array is written in the
// layout addEvent writes, which is checked once when the plug-in loads; a framework that lays
// events out otherwise gets its own addEvent. Neither allocates while the buffer has room.
struct MidiBufferAppender
{
    // samplePos must not be below the position of the buffer's last event.
    static void append (juce::MidiBuffer& buffer, const juce::uint8* data, int size, int samplePos) noexcept;

    // The events of from within [start, start + numSamples) (all of them for numSamples < 0),
    // moved by delta; their positions must not be below the position of to's last event.
    static void appendEvents (juce::MidiBuffer& to, const juce::MidiBuffer& from, int start, int numSamples,
                              int delta) noexcept;
};
