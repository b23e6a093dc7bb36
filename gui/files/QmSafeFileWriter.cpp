/*
 * The two convenience functions pass their bytes to the raw-pointer write, which finds the real
 * target, makes its folder, fills a temporary file, checks it and renames it over the target. The
 * stream lives in its own block because it must be closed before the size check, the sync and the
 * rename. Each step that fails returns a failed Result at once, so the rename is reached only with
 * a complete file.
 */
#include "gui/files/QmSafeFileWriter.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::unique_ptr<juce::OutputStream> openFileStream (const juce::File& file)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return {};

    return stream;
}

// Puts the temporary file's bytes on the disk before the rename makes it the target, so a
// power cut cannot leave an empty file under the target's name.
bool syncToDisk (const juce::File& file)
{
    // A read-only descriptor is enough, since fsync acts on the file and not on what this
    // descriptor wrote.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY);

    if (fd < 0)
        return false;

    const bool synced = ::fsync (fd) == 0;
    ::close (fd);
    return synced;
}

bool writeAll (juce::OutputStream& out, const void* data, size_t numBytes)
{
    constexpr size_t chunk = 1 << 16;
    const auto* bytes = static_cast<const char*> (data);

    // 150000 bytes go out as 65536, 65536 and 18928; zero bytes skip the loop, so data is not read
    // then.
    for (size_t done = 0; done < numBytes; done += chunk)
        if (! out.write (bytes + done, juce::jmin (chunk, numBytes - done)))
            return false;

    out.flush();

    // A file stream buffers, so a full disk may show only at the flush, which returns nothing; the
    // status tells. Other stream types rely on write() and the caller's size check.
    if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (&out))
        return fileStream->getStatus().wasOk();

    return true;
}
} // namespace

juce::Result QmSafeFileWriter::write (const juce::File& requested, const void* data, size_t numBytes,
                                      const StreamOpener& openStream)
{
    if (requested == juce::File() || requested.getFileName().isEmpty())
        return juce::Result::fail ("No file name");

    // Renaming onto the link itself would replace the link and leave its file untouched.
    const auto target = requested.isSymbolicLink() ? requested.getLinkedTarget() : requested;

    if (target.isDirectory())
        return juce::Result::fail ("A folder has that name: " + target.getFullPathName());

    const auto folder = target.getParentDirectory();

    if (! folder.isDirectory())
        if (const auto made = folder.createDirectory(); made.failed())
            return made;

    // Hidden, so preset listings never show it; deleted by its destructor when still there.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto& tempFile = temporary.getFile();

    {
        auto out = openStream ? openStream (tempFile) : openFileStream (tempFile);

        if (out == nullptr)
            return juce::Result::fail ("Cannot write in " + folder.getFullPathName());

        if (! writeAll (*out, data, numBytes))
            return juce::Result::fail ("Writing failed: " + target.getFullPathName());
    }

    // The size check catches a stream that reported success but wrote less.
    if (! tempFile.existsAsFile() || tempFile.getSize() != (juce::int64) numBytes || ! syncToDisk (tempFile))
        return juce::Result::fail ("Writing failed: " + target.getFullPathName());

    // On success the temporary name is gone, so its destructor finds nothing to delete.
    if (std::rename (tempFile.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return juce::Result::fail ("Cannot replace " + target.getFullPathName());

    return juce::Result::ok();
}

juce::Result QmSafeFileWriter::write (const juce::File& target, const juce::MemoryBlock& data,
                                      const StreamOpener& openStream)
{
    return write (target, data.getData(), data.getSize(), openStream);
}

juce::Result QmSafeFileWriter::writeText (const juce::File& target, const juce::String& text,
                                          const StreamOpener& openStream)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), openStream);
}
