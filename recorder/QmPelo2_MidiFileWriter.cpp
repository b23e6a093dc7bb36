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

juce::File QmPelo2_MidiFileWriter::dragFolderFor (const juce::String& instanceId)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (dragFolderPrefix + instanceId);
}

juce::File QmPelo2_MidiFileWriter::writeDragFile (const juce::MidiMessageSequence& take, const juce::File& folder)
{
    if (folder == juce::File() || (! folder.isDirectory() && ! folder.createDirectory().wasOk()))
        return {};

    const auto file = folder.getChildFile (dragFileName);
    // Written beside the target and moved over it when complete: a host that is still
    // reading the last drag's file never meets a half-written one.
    juce::TemporaryFile next (file, juce::TemporaryFile::useHiddenFile);
    bool written = false;

    {
        juce::FileOutputStream out (next.getFile(), 32768);

        if (out.openedOk())
            written = write (take, out) && out.getStatus().wasOk();
    }

    return written && next.overwriteTargetFileWithTemporary() ? file : juce::File();
}

int QmPelo2_MidiFileWriter::removeStaleDragFolders (juce::RelativeTime maxAge)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto oldest = juce::Time::getCurrentTime() - maxAge;
    int removed = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (temp, false, dragFolderPrefix + "*",
                                                            juce::File::findDirectories))
    {
        // A drag replaces the folder's file, which touches the folder too.
        const auto folder = entry.getFile();

        if (folder.getLastModificationTime() < oldest && folder.deleteRecursively())
            ++removed;
    }

    return removed;
}
