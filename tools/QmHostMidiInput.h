#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

// The MIDI the headless host sends the plug-in, as a host that breaks the rules would:
// - dense notes: a number of note pairs in every block, on channels 2 to 15 (the sequencer
//   plays on channel 1), each note on a key that is free at its start and lasting up to a
//   block, so that many note-offs fall into the next block; as many as fit in the 2048
//   events a block that the framework's host side hands a plug-in;
// - events outside the block: a note-on before its first sample and its note-off after its
//   last (channel 16, keys 0 to 63);
// - 0-sample calls: each carries a note-on or the note-off of the last one (channel 16,
//   keys 64 to 127).
// The same seed gives the same events in every run. Every note the host starts gets its
// note-off once the host stops starting notes.
class QmHostMidiInput
{
public:
    QmHostMidiInput (int notesPerBlock, bool outsideEvents);

    // The events of the block [start, start + numSamples): the note-offs due in it and, while
    // startNotes is true, this block's new notes.
    void addBlockEvents (juce::MidiBuffer& midi, juce::int64 start, int numSamples, bool startNotes);

    // The event of one 0-sample call: a note-on (while startNotes is true) or the note-off of
    // the note the previous call started.
    void addZeroCallEvents (juce::MidiBuffer& midi, bool startNotes);

private:
    struct PendingOff
    {
        juce::int64 time;
        int channel, note;
    };

    static constexpr int firstDenseChannel = 2, lastDenseChannel = 15, ownChannel = 16;
    static constexpr int maxInputEvents = 2048;

    juce::Random random { 61 };
    int notesPerBlock;
    bool outside;
    std::vector<PendingOff> pendingOffs;
    // Per channel and key, the time of the note-off of the last note started there.
    std::array<std::array<juce::int64, 128>, 17> busyUntil {};
    int outsideKey = 0;
    int zeroKey = -1;   // the key of the 0-sample call's sounding note, -1 for none
    int nextZeroKey = 64;
};
