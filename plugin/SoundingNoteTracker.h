#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

// Which notes are sounding downstream of the plug-in, counted from the MIDI it sends out.
// The processor uses it to end every note when it stops producing the output stream itself
// (the host bypasses it, or takes it back out of bypass), so nothing hangs in the receiver.
//
// Audio thread only; fixed storage, no allocation.
class SoundingNoteTracker
{
public:
    static constexpr int numChannels = 16;
    static constexpr int numNotes = 128;
    // Note-ons of one pitch counted per channel; receivers that stack voices need as many
    // note-offs, but more than this are taken as one stuck stream of repeats.
    static constexpr int maxStack = 8;

    void clear() noexcept;

    // Counts the note-ons and note-offs of a block that left the plug-in.
    void track (const juce::MidiBuffer& output) noexcept;

    // Adds note-offs for everything still sounding at samplePos (after the buffer's last
    // event) and forgets it.
    void endAll (juce::MidiBuffer& midi, int samplePos) noexcept;

    int getNumSounding() const noexcept { return numSounding; }

private:
    std::array<std::array<std::uint8_t, numNotes>, numChannels> counts {};
    int numSounding = 0;
};
