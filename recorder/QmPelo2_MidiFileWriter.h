#pragma once

#include "recorder/QmPelo2_TakesFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Writes a recorder take (a sequence in ticks of 960 per quarter note, beginning with its
// tempo event) as a Standard MIDI File: format 1, one track named "MidiRec", times rounded
// to whole ticks, closed by an end-of-track event. Message thread only.
class QmPelo2_MidiFileWriter
{
public:
    static constexpr int ticksPerQuarter = 960;
    static inline const juce::String trackName { "MidiRec" };

    // The take with the track name added at tick 0, after the events already there.
    static juce::MidiMessageSequence createTrack (const juce::MidiMessageSequence& take);

    static juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take);

    // False when the stream refuses the data.
    static bool write (const juce::MidiMessageSequence& take, juce::OutputStream& out);
    static juce::MemoryBlock writeToMemory (const juce::MidiMessageSequence& take);

    // Writes the take as "file.mid" into the instance's folder inside the takes folder
    // (QmPelo2_TakesFolder::write): the outcome names the file, or why it could not be written
    // and where, in every place tried (an earlier file then stays as it was).
    static QmPelo2_TakesFolder::Written writeDragFile (const juce::MidiMessageSequence& take, const juce::String& instanceName);
};
