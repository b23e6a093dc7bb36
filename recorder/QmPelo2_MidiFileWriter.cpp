#include "recorder/QmPelo2_MidiFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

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

juce::File QmPelo2_MidiFileWriter::takesFolder()
{
    auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

    // TMPDIR may name nothing usable.
    if (! juce::File::isAbsolutePath (temp.getFullPathName()) || ! temp.isDirectory())
        temp = juce::File ("/tmp");

    return temp.getChildFile (takesFolderPrefix + juce::String ((int) ::getuid()));
}

juce::File QmPelo2_MidiFileWriter::dragFolderFor (const juce::String& instanceId)
{
    return takesFolder().getChildFile (instanceId);
}

namespace
{
// The takes folder lies in a folder every user may write: it counts only as a real folder
// (not a link) that belongs to this user.
QmSafeFileWriter::Failure ownFolderProblem (const juce::File& folder)
{
    struct stat info {};

    if (::lstat (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return QmSafeFileWriter::Failure::otherError;

    if (S_ISLNK (info.st_mode))
        return QmSafeFileWriter::Failure::linkAtTarget;

    return S_ISDIR (info.st_mode) && info.st_uid == ::getuid() ? QmSafeFileWriter::Failure::none
                                                               : QmSafeFileWriter::Failure::noPermission;
}
} // namespace

QmSafeFileWriter::Outcome QmPelo2_MidiFileWriter::writeDragFile (const juce::MidiMessageSequence& take, const juce::File& folder)
{
    return writeIntoDragFolder (writeToMemory (take), folder);
}

QmSafeFileWriter::Outcome QmPelo2_MidiFileWriter::writeIntoDragFolder (const juce::MemoryBlock& bytes, const juce::File& folder)
{
    const auto root = takesFolder();

    if (folder.isAChildOf (root))
    {
        if (auto made = QmSafeFileWriter::makeFolder (root, 0700); made.failed())
            return made;

        if (const auto problem = ownFolderProblem (root); problem != QmSafeFileWriter::Failure::none)
        {
            QmSafeFileWriter::Outcome foreign;
            foreign.failure = problem;
            foreign.target = root;
            return foreign;
        }
    }

    if (auto made = QmSafeFileWriter::makeFolder (folder, 0700); made.failed())
        return made;

    // Written beside the target and moved over it when complete: a host that is still
    // reading the last drag's file never meets a half-written one.
    const auto file = folder.getChildFile (dragFileName);
    auto outcome = QmSafeFileWriter::write (file, bytes);
    outcome.target = outcome.wasOk() ? file : outcome.target;
    return outcome;
}

int QmPelo2_MidiFileWriter::removeStaleDragFolders (juce::RelativeTime maxAge)
{
    const auto root = takesFolder();

    if (ownFolderProblem (root) != QmSafeFileWriter::Failure::none)
        return 0;

    const auto oldest = juce::Time::getCurrentTime() - maxAge;
    int removed = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (root, false, "*", juce::File::findDirectories))
    {
        // A drag replaces the folder's file, which touches the folder too.
        const auto folder = entry.getFile();

        if (folder.getLastModificationTime() < oldest && folder.deleteRecursively())
            ++removed;
    }

    return removed;
}
