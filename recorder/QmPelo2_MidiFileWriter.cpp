#include "recorder/QmPelo2_MidiFileWriter.h"

juce::MidiMessageSequence QmPelo2_MidiFileWriter::createTrack (const juce::MidiMessageSequence& take)
{
    juce::MidiMessageSequence track (take);
    track.addEvent (juce::MidiMessage::textMetaEvent (3, trackName), 0.0);
    return track;
}

juce::MidiFile QmPelo2_MidiFileWriter::createMidiFile (const juce::MidiMessageSequence& take)
{
    juce::MidiFile file;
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

juce::File QmPelo2_MidiFileWriter::writeDragFile (const juce::MidiMessageSequence& take)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto folder = temp.getChildFile ("QM-Pelorin2-take-" + juce::Uuid().toString());

    // A folder that already exists is not ours to write into.
    if (folder.exists() || ! folder.createDirectory().wasOk())
        return {};

    const auto file = folder.getChildFile (dragFileName);
    bool written = false;

    {
        juce::FileOutputStream out (file, 32768);

        if (out.openedOk())
            written = write (take, out) && out.getStatus().wasOk();
    }

    if (! written)
    {
        folder.deleteRecursively();
        return {};
    }

    return file;
}
