#include "files/QmSafeFileWriter.h"

#include "files/QmAccessAcl.h"
#include "files/QmFolderWay.h"
#include "files/QmFolderWriters.h"
#include "files/QmQuotedText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <dirent.h>
#include <string>
#include <vector>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Outcome = QmSafeFileWriter::Outcome;

int openReal (int folderFd, const char* name, int flags, mode_t mode) { return ::openat (folderFd, name, flags, mode); }
ssize_t writeReal (int fd, const void* data, size_t n) { return ::write (fd, data, n); }
int syncReal (int fd) { return ::fsync (fd); }
int closeReal (int fd) { return ::close (fd); }
int renameReal (int folderFd, const char* from, const char* to) { return ::renameat (folderFd, from, folderFd, to); }
int removeReal (int folderFd, const char* name) { return ::unlinkat (folderFd, name, 0); }
int mkdirReal (int folderFd, const char* name, mode_t mode) { return ::mkdirat (folderFd, name, mode); }

const QmSafeFileWriter::SystemCalls realCalls { openReal, writeReal, syncReal, closeReal, renameReal, removeReal, mkdirReal };

std::atomic<const QmSafeFileWriter::SystemCalls*> installedCalls { &realCalls };
// Writes that hold calls read from installedCalls: other calls may be installed meanwhile, but
// the ones in use stay until these end.
std::atomic<int> writesUnderWay { 0 };

struct WriteUnderWay
{
    WriteUnderWay() { writesUnderWay.fetch_add (1); }
    ~WriteUnderWay() { writesUnderWay.fetch_sub (1); }
};

// Names of new files made by this process; with the process id they are unique on the
// machine, and the exclusive open below catches anything else.
std::atomic<juce::uint32> newFileCounter { 0 };

enum class Stage { folder, open, write, replace, read };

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
        case ELOOP:   return Failure::linkInCircle;
        case EACCES:  return stage == Stage::read ? Failure::noPermissionToRead : Failure::noPermission;
        // Renaming over a file marked immutable or append-only.
        case EPERM:   return stage == Stage::replace ? Failure::cannotReplace
                           : stage == Stage::read  ? Failure::noPermissionToRead
                                                   : Failure::noPermission;
        // Renaming over a file another file system is mounted on (a read-only bind mount).
        case EBUSY:   return stage == Stage::replace ? Failure::cannotReplace : Failure::otherError;
        default:      return Failure::otherError;
    }
}

Outcome fail (Failure failure, int error, const juce::File& place)
{
    return QmSafeFileWriter::failed (failure, error, place);
}

Outcome failFromErrno (Stage stage, const juce::File& place)
{
    const int error = errno;
    return fail (failureOf (error, stage), error, place);
}

// Joined into every new file's name: a leftover sweep may then tell the writer's files from a
// user's own that merely look alike (".bashrc.0-0-0.part" in a home used as a preset folder).
constexpr const char* newFileMark = "qmp2";

juce::String newFileNameFor (const juce::String& targetName)
{
    const auto id = juce::String::toHexString ((juce::int64) ::getpid()) + "-"
                    + juce::String::toHexString ((juce::int64) newFileCounter.fetch_add (1)) + "-"
                    + juce::String::toHexString (juce::Time::getHighResolutionTicks() & 0xffffff);

    // Hidden, so no listing of presets or takes ever shows it.
    return "." + targetName + "." + newFileMark + "-" + id + ".part";
}

bool isHexNumber (const juce::String& s)
{
    return s.isNotEmpty() && s.containsOnly ("0123456789abcdef");
}

// Splits "." + a target's name + "." + id + ".part" into the name and the id's parts joined by
// "-"; false for anything else.
bool splitNewFileName (const juce::String& name, juce::String& targetName, juce::StringArray& idParts)
{
    if (! name.startsWithChar ('.') || ! name.endsWith (".part"))
        return false;

    const auto stem = name.dropLastCharacters (5);
    const auto id = stem.fromLastOccurrenceOf (".", false, false);

    if (stem.length() - id.length() < 3) // the dot before the target's name, a name, the dot
        return false;

    targetName = stem.substring (1, stem.length() - id.length() - 1);
    idParts.clear();
    idParts.addTokens (id, "-", {});
    return true;
}

// The name versions before the mark gave a new file for `target`: three hexadecimal numbers
// and nothing that sets it apart from a user's file of the same form.
bool isUnmarkedNewFileName (const juce::String& name, const juce::String& target)
{
    juce::String targetName;
    juce::StringArray id;

    return splitNewFileName (name, targetName, id) && targetName == target && id.size() == 3
           && std::all_of (id.begin(), id.end(), isHexNumber);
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

    // A write on another thread may still hold the calls that go with this object.
    while (writesUnderWay.load() != 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

QmSafeFileWriter::Outcome QmSafeFileWriter::makeFolder (const juce::File& folder, mode_t mode)
{
    if (folder == juce::File())
        return fail (Failure::noName, 0, folder);

    // Top down from the deepest folder that exists.
    juce::Array<juce::File> missing;

    for (auto f = folder; ! f.isDirectory(); f = f.getParentDirectory())
    {
        if (f.exists())
            return fail (Failure::fileInPlaceOfFolder, ENOTDIR, f);

        if (f.isSymbolicLink())
        {
            struct stat info {};
            const bool inCircle = ::stat (f.getFullPathName().toRawUTF8(), &info) != 0 && errno == ELOOP;
            return fail (inCircle ? Failure::linkInCircle : Failure::linkLeadsNowhere, inCircle ? ELOOP : ENOENT, f);
        }

        missing.insert (0, f);

        if (f.getParentDirectory() == f)
            break;
    }

    if (missing.isEmpty())
        return {};

    // Each made through the one made before it.
    auto holder = missing.getFirst().getParentDirectory();
    int fd = ::open (holder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return failFromErrno (Stage::folder, holder);

    for (const auto& f : missing)
    {
        int made = -1;
        bool wasMade = false;
        const auto outcome = makeFolderIn (fd, holder, f.getFileName(), mode, made, wasMade);
        ::close (fd);

        if (outcome.failed())
            return outcome;

        fd = made;
        holder = f;
    }

    ::close (fd);
    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::makeFolderIn (int holderFd, const juce::File& holder, const juce::String& name,
                                                          mode_t mode, int& opened, bool& made)
{
    const WriteUnderWay underWay;
    const auto& calls = *installedCalls.load();
    const auto folder = holder.getChildFile (name);
    const auto* raw = name.toRawUTF8();
    opened = -1;
    made = calls.makeDirectory (holderFd, raw, mode) == 0;

    if (! made && errno != EEXIST)
        return failFromErrno (Stage::folder, folder);

    // One made here is read (and set) as made; one that was there only passed through.
    opened = ::openat (holderFd, raw, (made ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (opened < 0)
    {
        const int error = errno;
        struct stat info {};
        const bool isLink = ::fstatat (holderFd, raw, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK (info.st_mode);
        return isLink ? fail (Failure::linkAtTarget, error, folder) : fail (failureOf (error, Stage::folder), error, folder);
    }

    // The umask took bits away, a default ACL of the holder may have added some: exactly the mode
    // asked for, on the folder made (another process may have made it first: that one is theirs).
    if (made)
    {
        struct stat info {};

        if (::fstat (opened, &info) == 0 && info.st_uid == ::getuid())
            ::fchmod (opened, mode);
    }

    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::checkFolderCanBeRead (const juce::File& folder)
{
    if (folder == juce::File())
        return fail (Failure::noName, 0, folder);

    const WriteUnderWay underWay;
    const auto& calls = *installedCalls.load();

    // Opening "folder/." for reading asks for both: reading the folder's names, and passing
    // into it to open its entries.
    const int fd = calls.openFile (AT_FDCWD, (folder.getFullPathName() + "/.").toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);

    if (fd < 0)
        return failFromErrno (Stage::read, folder);

    calls.closeFile (fd);
    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::write (const juce::File& target, const void* data, size_t numBytes, mode_t newFileMode)
{
    if (target == juce::File() || target.getFileName().isEmpty())
        return fail (Failure::noName, 0, target);

    const WriteUnderWay underWay;

    if (auto folder = makeFolder (target.getParentDirectory()); folder.failed())
        return folder;

    juce::File fileToReplace;

    if (auto found = findFileToReplace (target, fileToReplace); found.failed())
        return found;

    const auto folder = fileToReplace.getParentDirectory();
    const int folderFd = ::open (folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);

    if (folderFd < 0)
        return failFromErrno (Stage::folder, folder);

    auto outcome = writeIn (folderFd, folder, fileToReplace.getFileName(), data, numBytes, newFileMode);
    ::close (folderFd);

    // Named as the caller named it, a link or not.
    if (outcome.failed() && outcome.target == fileToReplace)
        outcome.target = target;

    return outcome;
}

QmSafeFileWriter::Outcome QmSafeFileWriter::writeIn (int folderFd, const juce::File& folder, const juce::String& name,
                                                     const void* data, size_t numBytes, mode_t newFileMode)
{
    const auto target = folder.getChildFile (name);

    if (name.isEmpty())
        return fail (Failure::noName, 0, target);

    const WriteUnderWay underWay;
    const auto& calls = *installedCalls.load();

    // The file it replaces, held: the new one takes its permissions and its ACL where it is the
    // user's own under this one name. Another's file, or a file with another name as well (one
    // someone who may write into the folder linked in), carries rules the user never gave: the
    // new file then gets what a new file gets.
    const int old = ::openat (folderFd, name.toRawUTF8(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat oldInfo {};
    const bool keepsItsRules = old >= 0 && ::fstat (old, &oldInfo) == 0 && S_ISREG (oldInfo.st_mode)
                               && oldInfo.st_uid == ::geteuid() && oldInfo.st_nlink == 1;

    const auto closeOld = [old] { if (old >= 0) ::close (old); };

    juce::String temporary;
    int fd = -1;

    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt)
    {
        temporary = newFileNameFor (name);
        fd = calls.openFile (folderFd, temporary.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode);

        if (fd < 0 && errno != EEXIST)
        {
            const auto failed = failFromErrno (Stage::open, target);
            closeOld();
            return failed;
        }
    }

    if (fd < 0)
    {
        closeOld();
        return fail (Failure::otherError, EEXIST, target);
    }

    const auto removeNewFile = [&]
    {
        calls.removeFile (folderFd, temporary.toRawUTF8());
    };

    if (keepsItsRules)
    {
        ::fchmod (fd, oldInfo.st_mode & 07777);
        QmAccessAcl::copy (old, fd);
    }

    closeOld();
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

    if (calls.renameFile (folderFd, temporary.toRawUTF8(), name.toRawUTF8()) != 0)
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

QmSafeFileWriter::Outcome QmSafeFileWriter::writeText (const juce::File& target, const juce::String& text, mode_t newFileMode)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), newFileMode);
}

bool QmSafeFileWriter::isNewFileName (const juce::String& name)
{
    // "." + the target's name + ".qmp2-" + three hexadecimal numbers joined by "-" + ".part"
    juce::String targetName;
    juce::StringArray id;

    return splitNewFileName (name, targetName, id) && id.size() == 4 && id[0] == newFileMark
           && std::all_of (id.begin() + 1, id.end(), isHexNumber);
}

int QmSafeFileWriter::removeLeftoverNewFiles (const juce::File& folder, juce::RelativeTime maxAge,
                                              const juce::StringArray& unmarkedTargets)
{
    // Everything below goes through the folder opened here, so a link on the way swapped
    // meanwhile cannot lead the sweep into another folder than the one checked.
    QmFolderWay::Held held;

    // Where others may write, a file of the writer's name may have been put there to be removed.
    if (QmFolderWay::open (folder, held).failed() || QmFolderWriters::othersMayWriteInto (held.descriptor()))
        return 0;

    const int folderFd = ::openat (held.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folderFd < 0)
        return 0;

    auto* listing = ::fdopendir (folderFd);

    if (listing == nullptr)
    {
        ::close (folderFd);
        return 0;
    }

    const auto oldest = (juce::Time::getCurrentTime() - maxAge).toMilliseconds() / 1000;
    int removed = 0;

    while (const auto* entry = ::readdir (listing))
    {
        const auto name = juce::String::fromUTF8 (entry->d_name);

        if (! isNewFileName (name)
            && std::none_of (unmarkedTargets.begin(), unmarkedTargets.end(),
                             [&name] (const juce::String& target) { return isUnmarkedNewFileName (name, target); }))
            continue;

        struct stat info {};

        // A file with another name too is someone's under that name: removing this one is no
        // clearing up.
        if (::fstatat (folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG (info.st_mode)
            && info.st_nlink == 1 && info.st_uid == ::getuid() && info.st_mtime < oldest
            && ::unlinkat (folderFd, entry->d_name, 0) == 0)
            ++removed;
    }

    ::closedir (listing);
    return removed;
}

QmSafeFileWriter::Outcome QmSafeFileWriter::findFileToReplace (const juce::File& target, juce::File& fileToReplace)
{
    fileToReplace = target;
    auto path = target.getFullPathName().toStdString();
    QmFolderWay::Links links;

    for (;;)
    {
        struct stat info {};
        const bool followed = links.anyFollowed();

        if (::lstat (path.c_str(), &info) != 0)
        {
            const int error = errno;

            if (followed && (error == ENOENT || error == ENOTDIR))
            {
                fileToReplace = juce::File (juce::String::fromUTF8 (path.c_str()));
                return fail (Failure::linkLeadsNowhere, error, target);
            }

            if (error == ENOENT)
                return {};

            return fail (failureOf (error, Stage::open), error, target);
        }

        if (! S_ISLNK (info.st_mode))
        {
            if (S_ISDIR (info.st_mode))
                return fail (followed ? Failure::linkToFolder : Failure::folderAtTarget, 0, target);

            if (! S_ISREG (info.st_mode))
                return fail (Failure::otherAtTarget, 0, target);

            if (followed)
            {
                // Named from its folder's own path, so the new file lands beside it.
                const juce::File named (juce::String::fromUTF8 (path.c_str()));
                char real[PATH_MAX];

                if (::realpath (named.getParentDirectory().getFullPathName().toRawUTF8(), real) == nullptr)
                    return fail (Failure::linkLeadsNowhere, errno, target);

                fileToReplace = juce::File (juce::String::fromUTF8 (real)).getChildFile (named.getFileName());
            }

            return {};
        }

        // The folder that holds the link as the kernel finds it, ".." and links on the way
        // included.
        const auto slash = path.find_last_of ('/');
        const auto holder = slash == 0 ? std::string ("/") : path.substr (0, slash);
        const int folderFd = ::open (holder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        juce::String destination;
        int error = 0;
        QmFolderWriters::Finding found;
        const auto folder = juce::File (juce::String::fromUTF8 (path.c_str())).getParentDirectory();

        if (folderFd < 0)
            return failFromErrno (Stage::open, target);

        const auto refused = links.follow (folderFd, path.c_str() + slash + 1, destination, error, found);
        ::close (folderFd);

        // The folder, and who else may write into it.
        if (refused == Failure::linkInSharedFolder)
        {
            auto o = QmFolderWay::refusal (found, folder);
            o.failure = refused;
            return o;
        }

        if (refused != Failure::none)
            return fail (refused, error, target);

        path = (destination.startsWithChar ('/') ? destination : folder.getFullPathName() + "/" + destination).toStdString();
    }
}

QmSafeFileWriter::Outcome QmSafeFileWriter::failed (Failure failure, int errorNumber, const juce::File& place)
{
    Outcome o;
    o.failure = failure;
    o.errorNumber = errorNumber;
    o.target = place;
    return o;
}

QmSafeFileWriter::Outcome QmSafeFileWriter::failedToLook (int errorNumber, const juce::File& place)
{
    return failed (failureOf (errorNumber, Stage::folder), errorNumber, place);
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
        case Failure::linkInSharedFolder:  return "a link has its name in a folder others may write to";
        case Failure::linkLeadsNowhere:    return "a link that leads nowhere has its name";
        case Failure::linkInCircle:        return "a link that leads in a circle has its name";
        case Failure::linkToFolder:        return "a link to a folder has its name";
        case Failure::otherAtTarget:       return "something other than a file has its name";
        case Failure::cannotReplace:       return "the old file may not be replaced";
        case Failure::otherUsersFolder:    return "the folder belongs to another user";
        case Failure::openToOthers:        return "other users may open the folder";
        case Failure::noPermissionToRead:  return "there is no permission to read it";
        case Failure::othersMayWrite:      return "others may write into the folder";
        case Failure::hardLinked:          return "the file has another name as well (a hard link)";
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
    return wasOk() ? headline : headline + ":\n" + describe();
}

juce::String QmSafeFileWriter::Outcome::describe() const
{
    if (wasOk())
        return {};

    auto text = getReason();

    if (target != juce::File())
        text += ":\n" + QmQuotedText::path (target);

    return detail.isNotEmpty() ? text + "\n" + detail : text;
}
