/*
 * Builds a MIDI file in stages, each method wrapping an earlier one: named track, one-track file,
 * bytes in a stream, memory block, file in the takes folder.
 */
#include "recorder/QmPelo2_MidiFileWriter.h"

#include "recorder/QmPelo2_TakesFolder.h"

juce::MidiMessageSequence QmPelo2_MidiFileWriter::createTrack (const juce::MidiMessageSequence& take)
{
    juce::MidiMessageSequence track (take);
    track.addEvent (juce::MidiMessage::textMetaEvent (3, trackName), 0.0);
    return track;
}

juce::MidiFile QmPelo2_MidiFileWriter::createMidiFile (const juce::MidiMessageSequence& take)
{
    juce::MidiFile file;
    // The take's times are already in ticks, so the file must declare the same resolution: an
    // event at 1920 then falls two quarter notes in.
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (createTrack (take));
    return file;
}

bool QmPelo2_MidiFileWriter::write (const juce::MidiMessageSequence& take, juce::OutputStream& out)
{
    return createMidiFile (take).writeTo (out, 1);
}

juce::MemoryBlock QmPelo2_MidiFileWriter::writeToMemory (const juce::MidiMessageSequence& take)
{
    juce::MemoryOutputStream out;
    write (take, out);
    return out.getMemoryBlock();
}

QmPelo2_TakesFolder::Written QmPelo2_MidiFileWriter::writeDragFile (const juce::MidiMessageSequence& take, const juce::String& instanceName)
{
    return QmPelo2_TakesFolder::write (writeToMemory (take), instanceName);
}
