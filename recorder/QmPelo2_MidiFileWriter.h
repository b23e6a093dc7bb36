#pragma once

#include "params/QmSafeFileWriter.h"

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

    // The plug-in's own folder under the temporary-files folder, named with the user's id:
    // one folder per instance inside it holds that instance's drag file. Nothing else of
    // the temporary folder is ever listed or written.
    static inline const juce::String takesFolderPrefix { "QM-Pelorin2-takes-" };

    static juce::File takesFolder();

    // The drag folder of one plug-in instance.
    static juce::File dragFolderFor (const juce::String& instanceId);

    // Writes "file.mid" into folder (made when missing, readable by the user alone) through
    // the one safe writer, replacing the file of the last drag only once the new one is
    // complete. The outcome names the file, or why it could not be written (an earlier file
    // then stays as it was). Refuses a takes folder that is a link or not a folder of this
    // user's.
    static QmSafeFileWriter::Outcome writeDragFile (const juce::MidiMessageSequence& take, const juce::File& folder);

    // The same for bytes already made (another kind of MIDI file).
    static QmSafeFileWriter::Outcome writeIntoDragFolder (const juce::MemoryBlock& bytes, const juce::File& folder);

    // Removes the instance folders that no drag has written for maxAge (left by earlier runs)
    // and returns how many went. Lists the takes folder alone, so its cost does not grow with
    // what else lies in the temporary folder. Any thread (file system only).
    static int removeStaleDragFolders (juce::RelativeTime maxAge = juce::RelativeTime::days (1));
};
