#include "recorder/QmPelo2_TakesFolder.h"

#include "files/QmFolderWay.h"
#include "files/QmFolderWriters.h"
#include "files/QmUserHome.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Outcome = QmSafeFileWriter::Outcome;
using Held = QmFolderWay::Held;


// An absolute path from the environment, other than the root; relative ones do not count.
juce::File folderFromVariable (const char* name)
{
    const char* text = std::getenv (name);

    if (text == nullptr || text[0] != '/')
        return {};

    const juce::File folder (juce::String (juce::CharPointer_UTF8 { text }));
    return folder.getParentDirectory() == folder ? juce::File() : folder;
}

Outcome belongsTo (uid_t owner, const juce::File& folder)
{
    QmFolderWriters::Finding found;
    found.kind = QmFolderWriters::Finding::Kind::owner;
    found.name = QmFolderWriters::userName (owner);
    return QmFolderWay::refusal (found, folder);
}

// Who besides the user may open a takes folder, by its permission bits (which show an ACL's
// mask where it has one).
juce::String whoMayOpen (const struct stat& info)
{
    const auto who = (info.st_mode & 007) != 0 ? juce::String ("every user may open it")
                                               : "its group \"" + QmFolderWriters::groupName (info.st_gid) + "\" may open it";
    return who + " (its permissions are " + juce::String::formatted ("%03o", (unsigned) (info.st_mode & 0777)) + ")";
}

std::mutex checkEndLock;
std::function<void (const juce::File&)>* checkEnd = nullptr;

void checkEnds (const juce::File& checked)
{
    const std::scoped_lock held (checkEndLock);

    if (checkEnd != nullptr)
        (*checkEnd) (checked);
}

// The place's takes folder, held from its check on (made when missing and makeMissing says
// so). The base folder (as a folder through a link: a cache kept on another disk is common) is
// reached by its way from the root. The runtime and cache folders must be the user's and ones
// no one else may write into; in the shared temporary folder no one else may move the user's
// takes folder (it is sticky). Otherwise another user could move the takes folder away and put
// one of their own in its place. The takes folder itself: a real folder of the user's that no
// one else may open, never changed when it is not (it may be another user's, made to catch
// the takes).
Outcome openPlace (const QmPelo2_TakesFolder::Place& place, bool makeMissing, Held& takes)
{
    // A fresh account may have no cache folder yet.
    if (place.baseIsUsersOwn && makeMissing && ! place.base.exists() && ! place.base.isSymbolicLink())
        if (auto made = QmSafeFileWriter::makeFolder (place.base, 0700); made.failed())
            return made;

    Held base;

    if (auto way = QmFolderWay::open (place.base, base); way.failed())
        return way;

    struct stat baseInfo {};

    if (::fstat (base.descriptor(), &baseInfo) != 0)
        return QmSafeFileWriter::failedToLook (errno, place.base);

    if (place.baseIsUsersOwn)
    {
        if (baseInfo.st_uid != ::getuid())
            return belongsTo (baseInfo.st_uid, place.base);

        if (auto judged = QmFolderWay::judgeFolder (base, baseInfo); judged.failed())
            return judged;
    }
    else if (auto judged = QmFolderWay::judgeHolder (base, baseInfo, ::getuid(), place.folder); judged.failed())
    {
        return judged;
    }

    const auto name = place.folder.getFileName();
    const auto* raw = name.toRawUTF8();
    struct stat info {};

    if (::fstatat (base.descriptor(), raw, &info, AT_SYMLINK_NOFOLLOW) != 0)
    {
        if (errno != ENOENT || ! makeMissing)
            return QmSafeFileWriter::failedToLook (errno, place.folder);

        int fd = -1;
        bool made = false;

        if (auto outcome = QmSafeFileWriter::makeFolderIn (base.descriptor(), place.base, name, 0700, fd, made); outcome.failed())
            return outcome;

        takes = Held (fd, place.folder);
    }
    else
    {
        if (S_ISLNK (info.st_mode))
            return QmSafeFileWriter::failed (Failure::linkAtTarget, 0, place.folder);

        if (! S_ISDIR (info.st_mode))
            return QmSafeFileWriter::failed (Failure::fileInPlaceOfFolder, ENOTDIR, place.folder);

        takes = Held (::openat (base.descriptor(), raw, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), place.folder);
    }

    if (! takes.isOpen() || ::fstat (takes.descriptor(), &info) != 0)
        return QmSafeFileWriter::failedToLook (errno, place.folder);

    if (info.st_uid != ::getuid())
        return belongsTo (info.st_uid, place.folder);

    if ((info.st_mode & 077) != 0)
    {
        auto open = QmSafeFileWriter::failed (Failure::openToOthers, 0, place.folder);
        open.detail = whoMayOpen (info);
        return open;
    }

    return QmSafeFileWriter::failed (Failure::none, 0, place.folder);
}

// The names in the folder held as fd, listed through it.
std::vector<std::string> namesIn (int fd)
{
    std::vector<std::string> names;
    const int readable = ::openat (fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (readable < 0)
        return names;

    if (auto* listing = ::fdopendir (readable))
    {
        while (const auto* entry = ::readdir (listing))
            if (std::string n (entry->d_name); n != "." && n != "..")
                names.push_back (std::move (n));

        ::closedir (listing);
    }
    else
    {
        ::close (readable);
    }

    return names;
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
    Held takes;
    return openPlace (place, makeMissing, takes);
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

QmPelo2_TakesFolder::Written QmPelo2_TakesFolder::write (const juce::MemoryBlock& bytes, const juce::String& instanceName)
{
    Written written;

    // One folder's name, never a way elsewhere.
    if (instanceName.isEmpty() || instanceName.containsChar ('/') || instanceName == "." || instanceName == "..")
    {
        static_cast<Outcome&> (written) = QmSafeFileWriter::failed (Failure::noName, 0, {});
        return written;
    }

    for (const auto& place : places())
    {
        Held takes;
        auto outcome = openPlace (place, true, takes);

        if (outcome.wasOk())
        {
            checkEnds (place.folder);
            int fd = -1;
            bool made = false;
            outcome = QmSafeFileWriter::makeFolderIn (takes.descriptor(), place.folder, instanceName, 0700, fd, made);

            if (outcome.wasOk())
            {
                const Held instance (fd, place.folder.getChildFile (instanceName));
                outcome = QmSafeFileWriter::writeIn (instance.descriptor(), instance.path(), takeFileName, bytes.getData(), bytes.getSize());

                if (outcome.wasOk())
                {
                    static_cast<Outcome&> (written) = outcome;
                    written.target = instance.path().getChildFile (takeFileName);
                    return written;
                }
            }

            // Made for this take: without it the folder goes at once (one holding an earlier
            // take stays, and so does that take).
            ::unlinkat (takes.descriptor(), instanceName.toRawUTF8(), AT_REMOVEDIR);

            // The instance's own name would tell the user nothing.
            outcome.target = place.folder;
        }

        if (written.tried.empty())
            static_cast<Outcome&> (written) = outcome;

        written.tried.push_back (outcome);
    }

    return written;
}

juce::String QmPelo2_TakesFolder::remedyFor (const Outcome& failed)
{
    // Who else may write into a folder, or whose it is, says its own.
    if (failed.remedy.isNotEmpty())
        return failed.remedy;

    // Only a takes folder of the user's own is refused so.
    if (failed.failure == Failure::openToOthers)
        return "removing its group's and others' access to that folder (chmod go=)";

    if (failed.failure == Failure::noRoom)
        return "room on that disk";

    return {};
}

juce::String QmPelo2_TakesFolder::Written::describePlaces() const
{
    if (tried.empty())
        return describe();

    juce::StringArray said;

    for (const auto& place : tried)
    {
        const auto usable = remedyFor (place);
        said.add (usable.isEmpty() ? place.describe() : place.describe() + "\n" + usable + " would make it usable");
    }

    // A line of one blank between places, as between the notices of a settings notice.
    return said.joinIntoString ("\n \n");
}

void QmPelo2_TakesFolder::remove (const juce::File& file)
{
    const auto instance = file.getParentDirectory();
    Held takes;

    if (QmFolderWay::open (instance.getParentDirectory(), takes).failed())
        return;

    const auto instanceName = instance.getFileName();
    const Held held (::openat (takes.descriptor(), instanceName.toRawUTF8(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), instance);

    if (! held.isOpen())
        return;

    ::unlinkat (held.descriptor(), file.getFileName().toRawUTF8(), 0);
    ::unlinkat (takes.descriptor(), instanceName.toRawUTF8(), AT_REMOVEDIR);
}

int QmPelo2_TakesFolder::removeStaleInstanceFolders (juce::RelativeTime maxAge)
{
    const auto now = juce::Time::getCurrentTime().toMilliseconds() / 1000;
    const auto maxSeconds = (juce::int64) maxAge.inSeconds();
    int removed = 0;

    for (const auto& place : places())
    {
        Held takes;

        if (openPlace (place, false, takes).failed())
            continue;

        checkEnds (place.folder);

        for (const auto& name : namesIn (takes.descriptor()))
        {
            struct stat info {}, take {};

            // Only the instance folders: a link, a file or another user's entry stays.
            if (::fstatat (takes.descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISDIR (info.st_mode)
                || info.st_uid != ::getuid())
                continue;

            // A drag replaces the folder's file, which touches the folder too.
            const auto untouched = now - (juce::int64) info.st_mtime;
            const Held instance (::openat (takes.descriptor(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), {});
            const bool holdsATake = instance.isOpen()
                                    && ::fstatat (instance.descriptor(), takeFileName.toRawUTF8(), &take, AT_SYMLINK_NOFOLLOW) == 0
                                    && S_ISREG (take.st_mode);

            if ((untouched > maxSeconds || (! holdsATake && untouched > writeGraceSeconds))
                && QmFolderWay::removeFolderIn (takes.descriptor(), name.c_str()))
                ++removed;
        }
    }

    return removed;
}

int QmPelo2_TakesFolder::removeOldStyleFolders (const juce::File& temp, juce::RelativeTime maxAge)
{
    const auto oldest = (juce::Time::getCurrentTime() - maxAge).toMilliseconds() / 1000;
    int removed = 0;
    Held folder;
    struct stat folderInfo {};

    if (QmFolderWay::open (temp, folder).failed() || ::fstat (folder.descriptor(), &folderInfo) != 0)
        return 0;

    checkEnds (temp);

    for (const auto& name : namesIn (folder.descriptor()))
    {
        if (! juce::String::fromUTF8 (name.c_str()).startsWith (oldFolderPrefix))
            continue;

        struct stat info {};

        // Other users' folders and links stay as they are, and so does everything where
        // another user could put something else in a folder's place.
        if (::fstatat (folder.descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISDIR (info.st_mode)
            || info.st_uid != ::getuid() || info.st_mtime >= oldest
            || QmFolderWay::judgeHolder (folder, folderInfo, info.st_uid, temp.getChildFile (name)).failed())
            continue;

        if (QmFolderWay::removeFolderIn (folder.descriptor(), name.c_str()))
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

QmPelo2_TakesFolder::ScopedCheckEnd::ScopedCheckEnd (std::function<void (const juce::File&)> atEnd)
    : call (std::move (atEnd))
{
    const std::scoped_lock held (checkEndLock);
    checkEnd = &call;
}

QmPelo2_TakesFolder::ScopedCheckEnd::~ScopedCheckEnd()
{
    const std::scoped_lock held (checkEndLock);
    checkEnd = nullptr;
}
