#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Writes a recorder take (a sequence in ticks of 960 per quarter note, beginning with its
// tempo event) as a Standard MIDI File: format 1, one track named "MidiRec", times rounded
// to whole ticks, closed by an end-of-track event. Message thread only.
class QmPelo2_MidiFileWriter
{
public:
    static constexpr int ticksPerQuarter = 960;
    static inline const juce::String trackName { "MidiRec" };
    static inline const juce::String dragFileName { "file.mid" };

    // The take with the track name added at tick 0, after the events already there.
    static juce::MidiMessageSequence createTrack (const juce::MidiMessageSequence& take);

    static juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take);

    // False when the stream refuses the data.
    static bool write (const juce::MidiMessageSequence& take, juce::OutputStream& out);
    static juce::MemoryBlock writeToMemory (const juce::MidiMessageSequence& take);

    // Drag folders are named by this prefix and an instance's own id, under the
    // temporary-files folder.
    static inline const juce::String dragFolderPrefix { "QM-Pelorin2-take-" };

    // The drag folder of one plug-in instance.
    static juce::File dragFolderFor (const juce::String& instanceId);

    // Writes "file.mid" into folder (made when missing), replacing the file of the last drag
    // only once the new one is complete. Returns the file, or a default File when it could
    // not be written (an earlier file then stays as it was).
    static juce::File writeDragFile (const juce::MidiMessageSequence& take, const juce::File& folder);

    // Removes the drag folders that no drag has written for maxAge (left by earlier runs) and
    // returns how many went. Any thread (file system only).
    static int removeStaleDragFolders (juce::RelativeTime maxAge = juce::RelativeTime::days (1));
};
