#include "params/QmSafeFileWriter.h"

#include "params/QmFolderWriters.h"
#include "params/QmQuotedText.h"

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

int openReal (const char* path, int flags, mode_t mode) { return ::open (path, flags, mode); }
ssize_t writeReal (int fd, const void* data, size_t n) { return ::write (fd, data, n); }
int syncReal (int fd) { return ::fsync (fd); }
int closeReal (int fd) { return ::close (fd); }
int renameReal (const char* from, const char* to) { return std::rename (from, to); }
int removeReal (const char* path) { return ::unlink (path); }
int mkdirReal (const char* path, mode_t mode) { return ::mkdir (path, mode); }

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

// A path the kernel would also give up on.
constexpr int maxLinkHops = 40;

juce::String readLinkAt (int folderFd, const char* name)
{
    std::vector<char> buffer (4096);

    for (;;)
    {
        const auto n = ::readlinkat (folderFd, name, buffer.data(), buffer.size());

        if (n < 0)
            return {};

        if ((size_t) n < buffer.size())
            return juce::String::fromUTF8 (buffer.data(), (int) n);

        buffer.resize (buffer.size() * 2);
    }
}

// The plain file's permissions, which the new file takes.
mode_t modeOf (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Joined into every new file's name: a leftover sweep may then tell the writer's files from a
// user's own that merely look alike (".bashrc.0-0-0.part" in a home used as a preset folder).
constexpr const char* newFileMark = "qmp2";

juce::File newFileBeside (const juce::File& target)
{
    const auto id = juce::String::toHexString ((juce::int64) ::getpid()) + "-"
                    + juce::String::toHexString ((juce::int64) newFileCounter.fetch_add (1)) + "-"
                    + juce::String::toHexString (juce::Time::getHighResolutionTicks() & 0xffffff);

    // Hidden, so no listing of presets or takes ever shows it.
    return target.getSiblingFile ("." + target.getFileName() + "." + newFileMark + "-" + id + ".part");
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

bool isUsersOrSystems (uid_t owner)
{
    return owner == ::getuid() || owner == 0;
}

// The rule for links, one for the writer and the sweep: a link is followed only where it lies
// in a folder no one but the user or the system may write to (QmFolderWriters; anyone else
// could swap it between a check and its use), and no more of them in a row than the kernel
// would follow.
class LinkTrail
{
public:
    // Reads the link `name` in the folder open as folderFd: its text, or why it is not followed.
    Failure follow (int folderFd, const char* name, juce::String& destination, int& error)
    {
        if (++hops > maxLinkHops)
        {
            error = ELOOP;
            return Failure::linkInCircle;
        }

        if (QmFolderWriters::othersMayWriteInto (folderFd))
            return Failure::linkInSharedFolder;

        destination = readLinkAt (folderFd, name);

        if (destination.isEmpty())
        {
            error = errno;
            return Failure::linkLeadsNowhere;
        }

        return Failure::none;
    }

    bool anyFollowed() const noexcept { return hops > 0; }

private:
    int hops = 0;
};

// Whether what holds `entry` lets someone else rename it, or put another in its place. A
// folder others may write to keeps an entry safe only when it is sticky (as the temporary
// folder is) and both belong to the user or the system: the kernel then lets no one else move
// the entry.
bool othersMaySwap (int holderFd, const struct stat& holder, const struct stat& entry)
{
    if (! QmFolderWriters::othersMayWriteInto (holderFd, holder))
        return false;

    return (holder.st_mode & S_ISVTX) == 0 || ! isUsersOrSystems (holder.st_uid) || ! isUsersOrSystems (entry.st_uid);
}

// Opens `folder` for the sweep, one name at a time from the root and each through the folder
// opened before, so what was checked is what is opened: -1 where the way holds anything but
// folders and links, a folder or a link another user may swap, or a link the writer would not
// follow. Folders on the way need only be passed through, not read.
int openFolderOnSafeWay (const juce::File& folder)
{
    // The names still to walk, the next one last.
    std::vector<std::string> names;

    const auto walkNext = [&names] (const juce::String& path)
    {
        juce::StringArray parts;
        parts.addTokens (path, "/", {});

        for (int i = parts.size(); --i >= 0;)
            if (parts[i].isNotEmpty() && parts[i] != ".")
                names.push_back (parts[i].toStdString());
    };

    constexpr int passFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int fd = ::open ("/", passFlags);
    walkNext (folder.getFullPathName());
    LinkTrail links;

    while (fd >= 0 && ! names.empty())
    {
        const auto name = names.back();
        names.pop_back();
        int next = -1;

        if (name == "..")
        {
            // A folder the way has passed already: every folder's parent was walked to reach it.
            next = ::openat (fd, "..", passFlags);
        }
        else
        {
            struct stat holder {}, entry {};

            if (::fstat (fd, &holder) == 0 && ::fstatat (fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
            {
                if (S_ISLNK (entry.st_mode))
                {
                    juce::String destination;
                    int error = 0;

                    if (links.follow (fd, name.c_str(), destination, error) == Failure::none)
                    {
                        walkNext (destination);

                        // A relative link goes on from the folder that holds it.
                        if (! destination.startsWithChar ('/'))
                            continue;

                        next = ::open ("/", passFlags);
                    }
                }
                else if (S_ISDIR (entry.st_mode) && ! othersMaySwap (fd, holder, entry))
                {
                    next = ::openat (fd, name.c_str(), passFlags | O_NOFOLLOW);
                    struct stat opened {};

                    // Swapped between the look and the opening.
                    if (next >= 0 && (::fstat (next, &opened) != 0 || opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino))
                    {
                        ::close (next);
                        next = -1;
                    }
                }
            }
        }

        ::close (fd);
        fd = next;
    }

    if (fd < 0)
        return -1;

    const int readable = ::openat (fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close (fd);
    return readable;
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

    const WriteUnderWay underWay;
    const auto& calls = *installedCalls.load();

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

    for (const auto& f : missing)
        if (calls.makeDirectory (f.getFullPathName().toRawUTF8(), mode) != 0 && ! (errno == EEXIST && f.isDirectory()))
            return failFromErrno (Stage::folder, f);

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
    const int fd = calls.openFile ((folder.getFullPathName() + "/.").toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);

    if (fd < 0)
        return failFromErrno (Stage::read, folder);

    calls.closeFile (fd);
    return {};
}

QmSafeFileWriter::Outcome QmSafeFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.getFileName().isEmpty())
        return fail (Failure::noName, 0, target);

    const WriteUnderWay underWay;

    if (auto folder = makeFolder (target.getParentDirectory()); folder.failed())
        return folder;

    juce::File fileToReplace;

    if (auto found = findFileToReplace (target, fileToReplace); found.failed())
        return found;

    const mode_t modeToKeep = modeOf (fileToReplace);

    const auto& calls = *installedCalls.load();
    juce::File temporary;
    int fd = -1;

    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt)
    {
        temporary = newFileBeside (fileToReplace);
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

    if (calls.renameFile (temporary.getFullPathName().toRawUTF8(), fileToReplace.getFullPathName().toRawUTF8()) != 0)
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
    const int folderFd = openFolderOnSafeWay (folder);

    if (folderFd < 0)
        return 0;

    // Where others may write, a file of the writer's name may have been put there to be removed.
    if (QmFolderWriters::othersMayWriteInto (folderFd))
    {
        ::close (folderFd);
        return 0;
    }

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
    LinkTrail links;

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
        const auto refused = links.follow (folderFd, path.c_str() + slash + 1, destination, error);
        const auto folder = juce::File (juce::String::fromUTF8 (path.c_str())).getParentDirectory();

        if (folderFd >= 0)
            ::close (folderFd);

        if (refused != Failure::none)
            return fail (refused, error, target);

        path = (destination.startsWithChar ('/') ? destination : folder.getFullPathName() + "/" + destination).toStdString();
    }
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

    if (target == juce::File())
        return getReason();

    return getReason() + ":\n" + QmQuotedText::path (target);
}
