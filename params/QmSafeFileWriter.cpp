#include "params/QmSafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Outcome = QmSafeFileWriter::Outcome;

int openReal (const char* path, int flags, mode_t mode) { return ::open (path, flags, mode); }
ssize_t writeReal (int fd, const void* data, size_t n) { return ::write (fd, data, n); }
int syncReal (int fd) { return ::fsync (fd); }
int closeReal (int fd) { return ::close (fd); }
int renameReal (const char* from, const char* to) { return std::rename (from, to); }
int removeReal (const char* path) { return ::unlink (path); }
int mkdirReal (const char* path, mode_t mode) { return ::mkdir (path, mode); }

const QmSafeFileWriter::SystemCalls realCalls { openReal, writeReal, syncReal, closeReal, renameReal, removeReal, mkdirReal };

std::atomic<const QmSafeFileWriter::SystemCalls*> installedCalls { &realCalls };

// Names of new files made by this process; with the process id they are unique on the
// machine, and the exclusive open below catches anything else.
std::atomic<juce::uint32> newFileCounter { 0 };

enum class Stage { folder, open, write, replace };

Failure failureOf (int error, Stage stage)
{
    switch (error)
    {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:   return Failure::noRoom;
        case EROFS:   return Failure::readOnly;
        case ENOTDIR: return Failure::fileInPlaceOfFolder;
        case EISDIR:  return Failure::folderAtTarget;
        case ELOOP:   return Failure::linkAtTarget;
        case EACCES:  return Failure::noPermission;
        // Renaming over a file marked immutable or append-only.
        case EPERM:   return stage == Stage::replace ? Failure::cannotReplace : Failure::noPermission;
        default:      return Failure::otherError;
    }
}

Outcome fail (Failure failure, int error, const juce::File& place)
{
    Outcome o;
    o.failure = failure;
    o.errorNumber = error;
    o.target = place;
    return o;
}

Outcome failFromErrno (Stage stage, const juce::File& place)
{
    const int error = errno;
    return fail (failureOf (error, stage), error, place);
}

// What already has the target's name: nothing, a plain file (whose permissions the new one
// takes), or a reason to stop.
Outcome checkTarget (const juce::File& target, mode_t& modeToKeep)
{
    struct stat info {};

    if (::lstat (target.getFullPathName().toRawUTF8(), &info) != 0)
    {
        if (errno == ENOENT)
            return {};

        return failFromErrno (Stage::open, target);
    }

    if (S_ISLNK (info.st_mode))
        return fail (Failure::linkAtTarget, 0, target);

    if (S_ISDIR (info.st_mode))
        return fail (Failure::folderAtTarget, 0, target);

    if (! S_ISREG (info.st_mode))
        return fail (Failure::otherAtTarget, 0, target);

    modeToKeep = info.st_mode & 07777;
    return {};
}

juce::File newFileBeside (const juce::File& target)
{
    const auto id = juce::String::toHexString ((juce::int64) ::getpid()) + "-"
                    + juce::String::toHexString ((juce::int64) newFileCounter.fetch_add (1)) + "-"
                    + juce::String::toHexString (juce::Time::getHighResolutionTicks() & 0xffffff);

    // Hidden, so no listing of presets or takes ever shows it.
    return target.getSiblingFile ("." + target.getFileName() + "." + id + ".part");
}

bool writeAll (const QmSafeFileWriter::SystemCalls& calls, int fd, const char* bytes, size_t numBytes, int& error)
{
    constexpr size_t chunk = 1 << 16;

    for (size_t done = 0; done < numBytes;)
    {
        const size_t asked = std::min (chunk, numBytes - done);
        const ssize_t written = calls.writeBytes (fd, bytes + done, asked);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            error = errno;
            return false;
        }

        // A regular file takes less than it is given only when the disk has no more room.
        if ((size_t) written != asked)
        {
            error = ENOSPC;
            return false;
        }

        done += asked;
    }

    return true;
}
} // namespace

const QmSafeFileWriter::SystemCalls& QmSafeFileWriter::realSystemCalls() noexcept
{
    return realCalls;
}

QmSafeFileWriter::ScopedSystemCalls::ScopedSystemCalls (const SystemCalls& calls)
    : previous (installedCalls.exchange (&calls))
{
}

QmSafeFileWriter::ScopedSystemCalls::~ScopedSystemCalls()
{
    installedCalls.store (previous);
}

QmSafeFileWriter::Outcome QmSafeFileWriter::makeFolder (const juce::File& folder, mode_t mode)
{
    if (folder == juce::File())
        return fail (Failure::noName, 0, folder);

    const auto& calls = *installedCalls.load();

    // Top down from the deepest folder that exists.
    juce::Array<juce::File> missing;

    for (auto f = folder; ! f.isDirectory(); f = f.getParentDirectory())
    {
        if (f.exists() || f.isSymbolicLink())
            return fail (Failure::fileInPlaceOfFolder, ENOTDIR, f);

        missing.insert (0, f);

        if (f.getParentDirectory() == f)
            break;
    }

    for (const auto& f : missing)
        if (calls.makeDirectory (f.getFullPathName().toRawUTF8(), mode) != 0 && ! (errno == EEXIST && f.isDirectory()))
            return failFromErrno (Stage::folder, f);

    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.getFileName().isEmpty())
        return fail (Failure::noName, 0, target);

    if (auto folder = makeFolder (target.getParentDirectory()); folder.failed())
        return folder;

    mode_t modeToKeep = 0;

    if (auto checked = checkTarget (target, modeToKeep); checked.failed())
        return checked;

    const auto& calls = *installedCalls.load();
    juce::File temporary;
    int fd = -1;

    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt)
    {
        temporary = newFileBeside (target);
        fd = calls.openFile (temporary.getFullPathName().toRawUTF8(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);

        if (fd < 0 && errno != EEXIST)
            return failFromErrno (Stage::open, target);
    }

    if (fd < 0)
        return fail (Failure::otherError, EEXIST, target);

    const auto removeNewFile = [&]
    {
        calls.removeFile (temporary.getFullPathName().toRawUTF8());
    };

    if (modeToKeep != 0)
        ::fchmod (fd, modeToKeep);

    int error = 0;

    if (! writeAll (calls, fd, static_cast<const char*> (data), numBytes, error))
    {
        calls.closeFile (fd);
        removeNewFile();
        return fail (failureOf (error, Stage::write), error, target);
    }

    // On the disk before the rename makes it the target: a power cut cannot leave a file
    // that is empty or cut under the target's name.
    if (calls.syncFile (fd) != 0)
    {
        const auto failed = failFromErrno (Stage::write, target);
        calls.closeFile (fd);
        removeNewFile();
        return failed;
    }

    // Some file systems report a failed write only here.
    if (calls.closeFile (fd) != 0 && errno != EINTR)
    {
        const auto failed = failFromErrno (Stage::write, target);
        removeNewFile();
        return failed;
    }

    if (calls.renameFile (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        const auto failed = failFromErrno (Stage::replace, target);
        removeNewFile();
        return failed;
    }

    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::write (const juce::File& target, const juce::MemoryBlock& data)
{
    return write (target, data.getData(), data.getSize());
}

QmSafeFileWriter::Outcome QmSafeFileWriter::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String QmSafeFileWriter::describeFailure (Failure failure, int errorNumber)
{
    switch (failure)
    {
        case Failure::none:                return {};
        case Failure::noName:              return "it has no file name";
        case Failure::noRoom:              return "there is no room left on the disk";
        case Failure::noPermission:        return "there is no permission to write there";
        case Failure::readOnly:            return "the disk is read-only";
        case Failure::fileInPlaceOfFolder: return "a file stands where a folder should be";
        case Failure::folderAtTarget:      return "a folder has its name";
        case Failure::linkAtTarget:        return "a link has its name";
        case Failure::otherAtTarget:       return "something other than a file has its name";
        case Failure::cannotReplace:       return "the old file may not be replaced";
        case Failure::otherUsersFolder:    return "the folder belongs to another user";
        case Failure::openToOthers:        return "other users may open the folder";
        case Failure::otherError:          break;
    }

    if (errorNumber != 0)
        return juce::String (std::strerror (errorNumber)).toLowerCase();

    return "the system refused it";
}

juce::String QmSafeFileWriter::Outcome::getReason() const
{
    return describeFailure (failure, errorNumber);
}

juce::String QmSafeFileWriter::Outcome::explain (const juce::String& headline) const
{
    return wasOk() ? headline : headline + ":\n" + getReason();
}

juce::String QmSafeFileWriter::Outcome::describe() const
{
    if (wasOk())
        return {};

    return getReason() + ":\n" + target.getFullPathName();
}
