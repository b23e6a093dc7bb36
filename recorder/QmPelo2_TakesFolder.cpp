#include "recorder/QmPelo2_TakesFolder.h"

#include "params/QmFolderWriters.h"
#include "params/QmUserHome.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Outcome = QmSafeFileWriter::Outcome;

Outcome failed (Failure failure, int error, const juce::File& where)
{
    return Outcome { failure, error, where };
}

// A folder that could not be looked at, named as the writer names the same errors.
Outcome failedToLook (int error, const juce::File& where)
{
    switch (error)
    {
        case EACCES:  return failed (Failure::noPermission, error, where);
        case ENOTDIR: return failed (Failure::fileInPlaceOfFolder, error, where);
        case ELOOP:   return failed (Failure::linkInCircle, error, where);
        default:      return failed (Failure::otherError, error, where);
    }
}

// An absolute path from the environment, other than the root; relative ones do not count.
juce::File folderFromVariable (const char* name)
{
    const char* text = std::getenv (name);

    if (text == nullptr || text[0] != '/')
        return {};

    const juce::File folder (juce::String (juce::CharPointer_UTF8 { text }));
    return folder.getParentDirectory() == folder ? juce::File() : folder;
}

// The folder the takes folder lies in, as a folder through a link (a cache kept on another
// disk is common). The runtime and cache folders must be the user's and ones no one else may
// write into; the shared temporary folder may be the system's, but where others may write
// only with the sticky bit. Otherwise another user could move the takes folder away and put
// one of their own in its place.
Outcome checkBase (const juce::File& base, bool usersOwn)
{
    struct stat info {};

    if (::stat (base.getFullPathName().toRawUTF8(), &info) != 0)
    {
        const int error = errno;

        // A link that leads nowhere.
        if (error == ENOENT && base.isSymbolicLink())
            return failed (Failure::linkLeadsNowhere, error, base);

        return failedToLook (error, base);
    }

    if (! S_ISDIR (info.st_mode))
        return failed (Failure::fileInPlaceOfFolder, ENOTDIR, base);

    if (usersOwn && info.st_uid != ::getuid())
        return failed (Failure::otherUsersFolder, 0, base);

    // The sticky bit keeps others from moving the user's entries in a shared temporary folder.
    if (! usersOwn && (info.st_mode & S_ISVTX) != 0)
        return {};

    // Whoever else may write here, through the permission bits, a group another account
    // shares or the folder's ACL, counts (the writer's and the sweep's rule): the folder is
    // judged as opened, not by its name a second time.
    const int fd = ::open (base.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return failedToLook (errno, base);

    struct stat held {};
    const bool othersMayWrite = ::fstat (fd, &held) != 0 || held.st_ino != info.st_ino || held.st_dev != info.st_dev
                                || QmFolderWriters::othersMayWriteInto (fd, held);
    ::close (fd);

    if (othersMayWrite)
        return failed (held.st_uid == ::getuid() || held.st_uid == 0 ? Failure::openToOthers : Failure::otherUsersFolder, 0, base);

    return {};
}

// The takes folder itself: a real folder of the user's that no one else may open. Never
// changed when it is not: it may be another user's, made to catch the takes.
Outcome checkTakesFolder (const juce::File& folder, bool makeMissing)
{
    const auto path = folder.getFullPathName();
    struct stat info {};

    if (::lstat (path.toRawUTF8(), &info) != 0)
    {
        if (errno != ENOENT || ! makeMissing)
            return failedToLook (errno, folder);

        if (auto made = QmSafeFileWriter::makeFolder (folder, 0700); made.failed())
            return made;

        if (::lstat (path.toRawUTF8(), &info) != 0)
            return failedToLook (errno, folder);
    }

    if (S_ISLNK (info.st_mode))
        return failed (Failure::linkAtTarget, 0, folder);

    if (! S_ISDIR (info.st_mode))
        return failed (Failure::fileInPlaceOfFolder, ENOTDIR, folder);

    if (info.st_uid != ::getuid())
        return failed (Failure::otherUsersFolder, 0, folder);

    if ((info.st_mode & 077) != 0)
        return failed (Failure::openToOthers, 0, folder);

    return failed (Failure::none, 0, folder);
}

// The old-style clean-up's thread, joined before the next starts and before the library goes.
struct OldStyleClearing
{
    std::mutex lock;
    juce::StringArray foldersCleared;
    std::thread thread;

    ~OldStyleClearing() { wait(); }

    void start (const juce::File& temp)
    {
        const std::lock_guard<std::mutex> held (lock);

        if (foldersCleared.contains (temp.getFullPathName()))
            return;

        foldersCleared.add (temp.getFullPathName());

        if (thread.joinable())
            thread.join();

        try
        {
            thread = std::thread ([temp] { QmPelo2_TakesFolder::removeOldStyleFolders (temp); });
        }
        catch (const std::system_error&)
        {
            // No thread to be had: the next process clears them.
        }
    }

    void wait()
    {
        const std::lock_guard<std::mutex> held (lock);

        if (thread.joinable())
            thread.join();
    }
};

OldStyleClearing& oldStyleClearing()
{
    static OldStyleClearing clearing;
    return clearing;
}
} // namespace

juce::File QmPelo2_TakesFolder::temporaryFolder()
{
    auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

    // TMPDIR may name nothing usable.
    if (! juce::File::isAbsolutePath (temp.getFullPathName()) || ! temp.isDirectory())
        temp = juce::File ("/tmp");

    return temp;
}

std::vector<QmPelo2_TakesFolder::Place> QmPelo2_TakesFolder::places()
{
    std::vector<Place> found;

    // The session's own folder, in memory and gone at logout; one that names nothing is as
    // good as none.
    if (const auto runtime = folderFromVariable ("XDG_RUNTIME_DIR"); runtime != juce::File() && runtime.exists())
        found.push_back ({ runtime, runtime.getChildFile (folderName), true });

    auto cache = folderFromVariable ("XDG_CACHE_HOME");

    if (cache == juce::File())
        if (const auto home = QmUserHome::find(); home != juce::File())
            cache = home.getChildFile (".cache");

    if (cache != juce::File())
        found.push_back ({ cache, cache.getChildFile (folderName), true });

    const auto temp = temporaryFolder();
    found.push_back ({ temp, temp.getChildFile (sharedFolderPrefix + juce::String ((juce::int64) ::getuid())), false });
    return found;
}

QmSafeFileWriter::Outcome QmPelo2_TakesFolder::check (const Place& place, bool makeMissing)
{
    // A fresh account may have no cache folder yet.
    if (place.baseIsUsersOwn && makeMissing && ! place.base.exists() && ! place.base.isSymbolicLink())
        if (auto made = QmSafeFileWriter::makeFolder (place.base, 0700); made.failed())
            return made;

    if (auto base = checkBase (place.base, place.baseIsUsersOwn); base.failed())
        return base;

    return checkTakesFolder (place.folder, makeMissing);
}

QmSafeFileWriter::Outcome QmPelo2_TakesFolder::find()
{
    Outcome first;

    for (const auto& place : places())
    {
        auto usable = check (place, true);

        if (usable.wasOk())
            return usable;

        if (first.wasOk())
            first = usable;
    }

    return first;
}

QmSafeFileWriter::Outcome QmPelo2_TakesFolder::write (const juce::MemoryBlock& bytes, const juce::String& instanceName)
{
    Outcome first;

    for (const auto& place : places())
    {
        auto outcome = check (place, true);

        if (outcome.wasOk())
        {
            const auto instance = place.folder.getChildFile (instanceName);
            outcome = QmSafeFileWriter::makeFolder (instance, 0700);

            if (outcome.wasOk())
            {
                const auto file = instance.getChildFile (takeFileName);
                outcome = QmSafeFileWriter::write (file, bytes);

                if (outcome.wasOk())
                {
                    outcome.target = file;
                    return outcome;
                }
            }

            // Made for this take: without it the folder goes at once (one holding an earlier
            // take stays, and so does that take).
            ::rmdir (instance.getFullPathName().toRawUTF8());

            // The instance's own name would tell the user nothing.
            outcome.target = place.folder;
        }

        if (first.wasOk())
            first = outcome;
    }

    return first;
}

void QmPelo2_TakesFolder::remove (const juce::File& file)
{
    file.deleteFile();
    ::rmdir (file.getParentDirectory().getFullPathName().toRawUTF8());
}

int QmPelo2_TakesFolder::removeStaleInstanceFolders (juce::RelativeTime maxAge)
{
    const auto now = juce::Time::getCurrentTime();
    int removed = 0;

    for (const auto& place : places())
    {
        if (check (place, false).failed())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (place.folder, false, "*", juce::File::findDirectories))
        {
            // A drag replaces the folder's file, which touches the folder too.
            const auto untouched = now - entry.getModificationTime();
            const auto folder = entry.getFile();
            const bool holdsATake = folder.getChildFile (takeFileName).existsAsFile();

            if ((untouched > maxAge || (! holdsATake && untouched.inSeconds() > writeGraceSeconds))
                && folder.deleteRecursively())
                ++removed;
        }
    }

    return removed;
}

int QmPelo2_TakesFolder::removeOldStyleFolders (const juce::File& temp, juce::RelativeTime maxAge)
{
    const auto oldest = juce::Time::getCurrentTime() - maxAge;
    int removed = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (temp, false, oldFolderPrefix + "*",
                                                            juce::File::findDirectories))
    {
        const auto folder = entry.getFile();
        struct stat info {};

        // Other users' folders and links stay as they are.
        if (::lstat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode)
            || info.st_uid != ::getuid())
            continue;

        if (entry.getModificationTime() < oldest && folder.deleteRecursively())
            ++removed;
    }

    return removed;
}

void QmPelo2_TakesFolder::clearLeftoversAtStart()
{
    removeStaleInstanceFolders();
    // The folder is read here: the environment is no other thread's to read.
    oldStyleClearing().start (temporaryFolder());
}

void QmPelo2_TakesFolder::waitForClearing()
{
    oldStyleClearing().wait();
}
